#include "Platform/Headless/OffscreenTarget.h"

#include <SDL.h>

#include <stdexcept>

#include "Platform/Headless/PngWriter.h"

namespace Platform::Headless {

OffscreenTarget::OffscreenTarget(int width, int height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32,
                                            SDL_PIXELFORMAT_ARGB8888);  // SDL blends this one fastest
  if (!surface_)
    throw std::runtime_error(std::string("Cannot make the offscreen surface: ") + SDL_GetError());
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer) {
    SDL_FreeSurface(surface_);
    throw std::runtime_error(std::string("Cannot make the offscreen renderer: ") + SDL_GetError());
  }
  renderer_ = std::make_unique<Render::Renderer>(renderer);
}

OffscreenTarget::~OffscreenTarget() {
  // The renderer draws on the surface: it goes first.
  renderer_.reset();
  SDL_FreeSurface(surface_);
}

int OffscreenTarget::Width() const { return surface_->w; }
int OffscreenTarget::Height() const { return surface_->h; }

std::optional<std::string> OffscreenTarget::SavePng(const std::filesystem::path& file) const {
  // The renderer batches its commands; presenting runs them on the surface.
  SDL_RenderPresent(renderer_->Get());
  // The folder is the caller's to make: a mistyped one is refused, not made.
  return WritePng(*surface_, file);
}

}  // namespace Platform::Headless
