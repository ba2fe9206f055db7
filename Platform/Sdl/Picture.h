#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct SDL_Surface;

namespace Platform::Sdl {

// SDL_image's loader, found in the library when a window first wants a
// picture rather than by the loader at start-up: the library brings the
// PNG, JPEG, TIFF and WebP decoders, which a headless run never needs.
struct PictureLibrary {
  static constexpr const char* kDefault = "libSDL2_image-2.0.so.0";

  // The named library, opened and its functions found on the first call;
  // later calls return the same table. When anything is missing, error says
  // what and every function is null.
  static const PictureLibrary& Load(const std::string& library = kDefault);

  bool IsLoaded() const { return error.empty(); }

  std::string error;
  // IMG_Load, declared here so that no build needs SDL_image's headers.
  SDL_Surface* (*load)(const char* file) = nullptr;
};

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A picture read from a file, or why there is none.
struct Picture {
  SurfacePtr surface;
  std::string error;  // empty when surface is set
};

// Reads a picture file (a PNG, or anything else the library decodes).
Picture LoadPicture(const std::filesystem::path& file, const std::string& library = PictureLibrary::kDefault);

}  // namespace Platform::Sdl
