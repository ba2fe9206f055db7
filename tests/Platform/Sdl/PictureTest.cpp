/*
 * Loads shipped icons and unreadable files through LoadPicture. A result holds either a surface
 * and an empty error, or no surface and an error that names what failed.
 */
#include "Platform/Sdl/Picture.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/Io/Resources.h"

namespace Platform::Sdl {
namespace {

namespace fs = std::filesystem;

TEST(PictureTest, TheShippedIconsLoadAtTheirSizeWithTransparentCorners) {
  for (int size : {16, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    const std::string name = std::to_string(size) + "x" + std::to_string(size) + ".png";
    const fs::path file = Io::Resources::Locate("Icons\\" + name);
    ASSERT_FALSE(file.empty());
    const Picture icon = LoadPicture(file);
    ASSERT_TRUE(icon.surface) << icon.error;
    EXPECT_EQ(icon.error, "");
    EXPECT_EQ(icon.surface->w, size);
    EXPECT_EQ(icon.surface->h, size);
    // The tile's rounded corner lets the desktop show through.
    Uint8 r, g, b, a;
    SDL_LockSurface(icon.surface.get());
    // Reads the first pixel, the top left corner. The cast relies on a surface of 32 bits a pixel,
    // and the lock must be held while its memory is read.
    SDL_GetRGBA(*static_cast<const Uint32*>(icon.surface->pixels), icon.surface->format, &r, &g, &b, &a);
    SDL_UnlockSurface(icon.surface.get());
    EXPECT_EQ(a, 0);
  }
}

TEST(PictureTest, WhatCannotBeReadSaysWhyAndGivesNoPicture) {
  const fs::path damaged =
      fs::temp_directory_path() / ("tavrenquil-damaged-" + std::to_string(::getpid()) + ".png");
  {
    // A PNG's signature and then nothing of the rest.
    std::ofstream out(damaged, std::ios::binary);
    // Binary mode keeps the line ends in the signature as they are written.
    out << "\x89PNG\r\n\x1a\n";
  }
  const fs::path missing = damaged.parent_path() / "tavrenquil-no-such-picture.png";
  for (const fs::path& file : {damaged, missing}) {
    SCOPED_TRACE(file);
    const Picture picture = LoadPicture(file);
    EXPECT_FALSE(picture.surface);
    // The full path must be in the message, for the damaged file as well as the missing one.
    EXPECT_NE(picture.error.find(file.string()), std::string::npos) << picture.error;
  }
  fs::remove(damaged);

  // The test above loads this same icon, so only the library's name can make this fail.
  const Picture without =
      LoadPicture(Io::Resources::Locate("Icons\\16x16.png"), "libtavrenquil-no-image.so.0");
  EXPECT_FALSE(without.surface);
  EXPECT_NE(without.error.find("libtavrenquil-no-image.so.0"), std::string::npos) << without.error;
}

}  // namespace
}  // namespace Platform::Sdl
