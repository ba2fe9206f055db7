/*
 * Reads picture files through SDL_image, whose one needed function is looked up at run time.
 * LoadPicture gets the table first, and a missing library or an unreadable file comes back as
 * error text beside a null surface.
 */
#include "Platform/Sdl/Picture.h"

#include <SDL.h>

#include "Platform/Core/SharedLibrary.h"

namespace Platform::Sdl {
namespace {

PictureLibrary Resolve(SharedLibrary& library) {
  PictureLibrary table;
  if (library.IsLoaded() && library.Resolve(table.load, "IMG_Load")) return table;
  PictureLibrary missing;
  missing.error = library.Error();
  return missing;
}

}  // namespace

const PictureLibrary& PictureLibrary::Load(const std::string& library) {
  return LoadLibraryTable(library, &Resolve);
}

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

Picture LoadPicture(const std::filesystem::path& file, const std::string& library) {
  const PictureLibrary& pictures = PictureLibrary::Load(library);
  if (!pictures.IsLoaded()) return {nullptr, pictures.error};
  // Owned from here on, so the surface is released through SurfaceDeleter unless it is moved to
  // the caller.
  SurfacePtr surface(pictures.load(file.c_str()));
  // SDL_image reports through SDL's own error text.
  if (!surface) return {nullptr, "cannot read " + file.string() + ": " + SDL_GetError()};
  return {std::move(surface), {}};
}

}  // namespace Platform::Sdl
