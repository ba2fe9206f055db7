#pragma once

#include "Platform/Core/Math.h"

struct SDL_Surface;

namespace Platform {
class Runtime;
}
namespace Platform::Render {
class Renderer;
}

namespace Platform::Frame {

// Draws the runtime's current frame onto a renderer of the screen's size:
// the main camera's background (the given one when no camera is there),
// the world's sprites, outlines and texts in sorting order, then the
// canvases on top, lowest sort order first. The window and the headless
// backend both draw through here, so a headless screenshot shows what a
// player sees. Presenting the frame is the caller's part; text textures,
// the last frame and the pictures of draw groups stay cached on the renderer
// (Render::Renderer) and go with it. The runtime is current while it is drawn.
//
// A frame that shows exactly what the last one drawn on this renderer
// showed is not drawn again: the renderer still holds it. Returns whether
// the frame was drawn (and so needs presenting).
//
// pixels: the surface under a software renderer, when the caller has it;
// opaque rectangles are then filled into it directly, and large translucent
// ones blended into it.
bool DrawFrame(Runtime& runtime, Render::Renderer& renderer, Color noCameraBackground = Color{0, 0, 0, 1},
               SDL_Surface* pixels = nullptr);

// Whether DrawFrame may take the change count's word (see Changes): a frame
// in which it did not move is then neither recorded nor compared. Off, every
// frame is recorded, and one that differs from the last although the count
// did not move is reported as a failure of the runtime: headless runs and
// tests keep it off, so that a change that forgot to count shows there. The
// window turns it on.
void TrustChangeCount(Runtime& runtime, bool trust);

// Draws the frame whole, every shape anew and nothing copied: the picture
// DrawFrame must give. It leaves what DrawFrame remembers alone, so it is
// meant for comparing, right after DrawFrame drew the same frame; for tests.
void DrawFrameAnew(Runtime& runtime, Render::Renderer& renderer, Color noCameraBackground = Color{0, 0, 0, 1},
                   SDL_Surface* pixels = nullptr);

}  // namespace Platform::Frame
