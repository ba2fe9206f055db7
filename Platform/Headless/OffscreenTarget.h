#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Render/Renderer.h"

struct SDL_Surface;

namespace Platform::Headless {

// A software renderer over a surface in memory: the headless screen that
// frames are drawn on for screenshots.
class OffscreenTarget {
 public:
  // Throws std::runtime_error when the surface or renderer cannot be made.
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  // Drawn on with Frame::DrawFrame; what is cached on it goes with it.
  Render::Renderer& Renderer() const { return *renderer_; }
  SDL_Surface* Surface() const { return surface_; }
  int Width() const;
  int Height() const;
  // Finishes the drawing and writes the surface as a PNG file, making its
  // folder when needed. Returns what went wrong, or nullopt.
  std::optional<std::string> SavePng(const std::filesystem::path& file) const;

 private:
  SDL_Surface* surface_ = nullptr;
  std::unique_ptr<Render::Renderer> renderer_;
};

}  // namespace Platform::Headless
