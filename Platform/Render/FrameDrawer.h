#pragma once

struct SDL_Renderer;

namespace Platform {
class Runtime;
}

namespace Platform::Render {

// Draws the runtime's current frame onto a renderer of the screen's size:
// world objects through the camera, then the canvases on top. The window and
// the headless backend both draw through here, so a headless screenshot
// shows what a player sees.
void DrawFrame(Runtime& runtime, SDL_Renderer* renderer);

}  // namespace Platform::Render
