#pragma once

namespace Platform::Sdl {
struct Mixer;
}

namespace Platform::Web {

// The functions Audio asks of SDL_mixer, played by the browser's Web Audio
// instead: a page loads no libraries. A browser lets a page sound only
// after the player's first tap or key, so sounds asked for before then are
// not played (they would all come at once on that first tap).
const Sdl::Mixer& BrowserMixer();

}  // namespace Platform::Web
