#pragma once

#include <filesystem>
#include <optional>
#include <string>

struct SDL_Renderer;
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

  SDL_Renderer* Renderer() const { return renderer_; }
  SDL_Surface* Surface() const { return surface_; }
  int Width() const;
  int Height() const;
  // Finishes the drawing and writes the surface as a PNG file, making its
  // folder when needed. Returns what went wrong, or nullopt.
  std::optional<std::string> SavePng(const std::filesystem::path& file) const;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace Platform::Headless
