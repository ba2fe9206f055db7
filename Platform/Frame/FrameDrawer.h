#pragma once

#include "Platform/Core/Math.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace Platform {
class Runtime;
}

namespace Platform::Frame {

// Draws the runtime's current frame onto a renderer of the screen's size:
// the main camera's background (the given one when no camera is there),
// the world's sprites, outlines and texts in sorting order, then the
// canvases on top, lowest sort order first. The window and the headless
// backend both draw through here, so a headless screenshot shows what a
// player sees. Presenting the frame is the caller's part; text textures
// stay cached on the renderer (see Render::ReleaseRenderer).
//
// pixels: the surface under a software renderer, when the caller has it;
// large translucent fills are then blended into it directly.
void DrawFrame(Runtime& runtime, SDL_Renderer* renderer, Color noCameraBackground = Color{0, 0, 0, 1},
               SDL_Surface* pixels = nullptr);

}  // namespace Platform::Frame
