/*
 * Fills the whole render target with one opaque, very dark colour on each call.
 */
#include "Platform/Render/FrameDrawer.h"

#include <SDL.h>

#include "Platform/Core/Runtime.h"

namespace Platform::Render {

void DrawFrame(Runtime&, SDL_Renderer* renderer) {
  SDL_SetRenderDrawColor(renderer, 24, 24, 28, 255);
  SDL_RenderClear(renderer);
}

}  // namespace Platform::Render
