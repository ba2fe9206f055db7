#pragma once

#include <cstddef>

struct SDL_Renderer;
struct SDL_Surface;

namespace Platform {
class Runtime;
}

namespace Platform::Render {

// Draws the runtime's current frame onto a renderer of the screen's size:
// the main camera's background, the world's sprites, outlines and texts in
// sorting order, then the canvases on top, lowest sort order first. The
// window and the headless backend both draw through here, so a headless
// screenshot shows what a player sees. Presenting the frame is the
// caller's part.
//
// Rendered text stays cached on the renderer between frames. Call
// ReleaseRenderer before destroying a renderer that has been drawn on (or
// after the renderer reports that its device was reset), so that no
// texture of it is used again.
//
// pixels: the surface under a software renderer, when the caller has it;
// large translucent fills are then blended into it directly.
void DrawFrame(Runtime& runtime, SDL_Renderer* renderer, SDL_Surface* pixels = nullptr);
void ReleaseRenderer(SDL_Renderer* renderer);

// Texts rendered and kept for the renderer drawn on last; for tests.
struct TextCacheStats {
  std::size_t cached = 0;
  unsigned long long rendered = 0;
};
TextCacheStats GetTextCacheStats();

}  // namespace Platform::Render
