// What is blended straight into the screen's surface: texts must come out
// as SDL's software renderer blends their textures, whatever the tint and on
// both surface formats a window may have; a translucent fill (a dim) as its
// rounding says, by whichever width of steps the processor takes.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "Platform/Render/DrawContext.h"

namespace {

using Platform::Render::BlendFillRect;
using Platform::Render::BlendPictureIntoSurface;

// Lets the Surface pointer free its surface at the end of a scope, also when a failed ASSERT
// leaves the test early.
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Fills a surface from the caller's generator; the fixed seeds in the tests make a failure
// repeatable.
Surface Random(int w, int h, Uint32 format, std::mt19937& random) {
  Surface s{SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)};
  for (int y = 0; y < h; ++y) {
    // Rows are stepped in bytes by the pitch, which may be larger than four times the width.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      Uint32 p = random();
      // A text is mostly clear or solid: many of both, and every alpha between.
      const unsigned pick = random() % 4;
      // A quarter of the pixels get alpha 0 and a quarter alpha 255; the rest keep the random one.
      if (pick == 0) p &= 0x00FFFFFFu;
      if (pick == 1) p |= 0xFF000000u;
      row[x] = p;
    }
  }
  return s;
}

// Copies the rows without any padding, so pixel (x, y) is at index y * width + x whatever the
// pitch.
std::vector<Uint32> Pixels(const SDL_Surface& s) {
  std::vector<Uint32> out;
  for (int y = 0; y < s.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
    out.insert(out.end(), row, row + s.w);
  }
  return out;
}

// Blends the same picture over two copies of the same background, once through SDL's renderer and
// once directly, and demands equal pixels.
TEST(SurfaceBlend, TintedPicturesGiveWhatSdlsSoftwareRendererGivesForEveryTintOnBothFormats) {
  std::mt19937 random(7);
  const Surface picture = Random(67, 41, SDL_PIXELFORMAT_ARGB8888, random);
  const SDL_Color tints[] = {{255, 255, 254, 255}, {255, 255, 255, 140}, {230, 76, 51, 255},
                             {51, 204, 230, 102},  {0, 0, 0, 255},       {255, 255, 255, 1}};
  // Inside, across the clip's corner, and off the surface's edges.
  const SDL_Point places[] = {{10, 12}, {60, 70}, {-20, -9}, {150, 100}};
  // Covers columns 5 to 184 and rows 8 to 127. For the picture at (-20, -9), the first pixel drawn
  // is thus its column 25, row 17.
  const SDL_Rect clip{5, 8, 180, 120};
  for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
    for (const SDL_Color tint : tints) {
      for (const SDL_Point at : places) {
        const Surface under = Random(200, 140, format, random);
        // The window surface's unused byte is zero, as SDL writes it.
        if (format == SDL_PIXELFORMAT_RGB888) {
          for (int y = 0; y < under->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(under->pixels) + y * under->pitch);
            for (int x = 0; x < under->w; ++x) row[x] &= 0x00FFFFFFu;
          }
        }
        // Converting to the format it already has serves as a plain copy, so both ways start from
        // the same background.
        Surface bySdl{SDL_ConvertSurfaceFormat(under.get(), format, 0)};
        Surface straight{SDL_ConvertSurfaceFormat(under.get(), format, 0)};

        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(bySdl.get());
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture.get());
        ASSERT_NE(texture, nullptr) << SDL_GetError();
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_RenderSetClipRect(renderer, &clip);
        const SDL_FRect dst{static_cast<float>(at.x), static_cast<float>(at.y),
                            static_cast<float>(picture->w), static_cast<float>(picture->h)};
        SDL_RenderCopyF(renderer, texture, nullptr, &dst);
        // Drawing calls may be queued; the flush makes sure they have reached the surface before
        // its pixels are compared.
        SDL_RenderFlush(renderer);
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);

        // True means the picture was blended here; false would leave the work to the caller.
        ASSERT_TRUE(BlendPictureIntoSurface(*straight, *picture, at.x, at.y, tint, clip));
        const std::vector<Uint32> expected = Pixels(*bySdl), got = Pixels(*straight);
        size_t differing = 0, first = 0;
        for (size_t i = 0; i < got.size(); ++i) {
          // The counter goes up only for unequal pixels, and the index is kept only for the first
          // of them.
          if (got[i] != expected[i] && differing++ == 0) first = i;
        }
        // The surface is 200 wide, so index 1605 is reported as 5,8.
        EXPECT_EQ(differing, 0u) << SDL_GetPixelFormatName(format) << ", tint " << int(tint.r) << " "
                                 << int(tint.g) << " " << int(tint.b) << " " << int(tint.a) << " at " << at.x
                                 << "," << at.y << ": first at " << first % 200 << "," << first / 200 << ": "
                                 << std::hex << got[first] << " instead of " << expected[first];
      }
    }
  }
}

TEST(SurfaceBlend, PicturesOfOtherFormatsAndOpaqueWhiteAreLeftToSdl) {
  std::mt19937 random(3);
  const Surface picture = Random(8, 8, SDL_PIXELFORMAT_ARGB8888, random);
  const Surface other = Random(16, 16, SDL_PIXELFORMAT_ABGR8888, random);
  const Surface plain = Random(16, 16, SDL_PIXELFORMAT_ARGB8888, random);
  const std::vector<Uint32> before = Pixels(*other), plainBefore = Pixels(*plain);
  // Refused for the format of the target: the tint alone would be accepted.
  EXPECT_FALSE(BlendPictureIntoSurface(*other, *picture, 0, 0, {200, 255, 255, 255}, {0, 0, 16, 16}));
  // Refused for the tint: opaque white changes nothing in the picture. White with a lower alpha is
  // accepted, as the test above shows.
  EXPECT_FALSE(BlendPictureIntoSurface(*plain, *picture, 0, 0, {255, 255, 255, 255}, {0, 0, 16, 16}));
  // A refusal must leave the target untouched, or SDL would then blend over a half-done result.
  EXPECT_EQ(Pixels(*other), before);
  EXPECT_EQ(Pixels(*plain), plainBefore);
}

TEST(SurfaceBlend, AFillIsBlendedRoundedOverThePixelsOrAKeptPicture) {
  std::mt19937 random(11);
  // Widths that leave every kind of tail after eight and four at a step.
  const SDL_Rect rects[] = {{0, 0, 97, 3}, {3, 1, 13, 4}, {5, 2, 1, 2}, {-4, -1, 40, 3}, {60, 0, 50, 5}};
  for (const SDL_Color c :
       {SDL_Color{0, 0, 0, 153}, SDL_Color{200, 40, 90, 77}, SDL_Color{255, 255, 255, 1}}) {
    for (const SDL_Rect r : rects) {
      for (const bool fromKept : {false, true}) {
        const Surface surface = Random(101, 6, SDL_PIXELFORMAT_ARGB8888, random);
        const Surface kept = Random(101, 6, SDL_PIXELFORMAT_ARGB8888, random);
        const std::vector<Uint32> before = Pixels(*surface), keptPixels = Pixels(*kept);
        // With a kept picture the fill is blended over that and written to the surface; with null
        // it is blended over the surface's own pixels. The last argument is the kept picture's row
        // length in pixels.
        BlendFillRect(*surface, r, c, fromKept ? keptPixels.data() : nullptr, 101);
        const std::vector<Uint32> after = Pixels(*surface);
        const Uint32 colour = SDL_MapRGBA(surface->format, c.r, c.g, c.b, 255);
        size_t wrong = 0;
        for (int y = 0; y < 6; ++y) {
          for (int x = 0; x < 101; ++x) {
            const size_t i = static_cast<size_t>(y) * 101 + static_cast<size_t>(x);
            // Rectangles may reach past the surface: the one at x = -4, 40 wide, fills columns 0
            // to 35.
            const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
            const Uint32 under = fromKept ? keptPixels[i] : before[i];
            Uint32 expected = 0;
            for (int shift = 0; shift < 32; shift += 8) {
              // The alpha byte is blended like the colours, with 255 as the fill's value, so an
              // opaque pixel stays opaque.
              const Uint32 v = ((colour >> shift) & 0xFFu) * c.a + ((under >> shift) & 0xFFu) * (255u - c.a);
              // Division by 255, rounded to nearest. Black at alpha 153 over 202 gives v = 202 *
              // 102 = 20604, or 80.8, and 41463 / 510 yields 81; over 201 it is 80.4 and yields
              // 80.
              expected |= ((2 * v + 255) / 510) << shift;
            }
            // Outside the rectangle the surface's old pixels must remain, even when the fill takes
            // its background from the kept picture.
            wrong += after[i] != (inside ? expected : before[i]);
          }
        }
        EXPECT_EQ(wrong, 0u) << "fill " << r.x << "," << r.y << " " << r.w << "x" << r.h << ", alpha "
                             << int(c.a) << (fromKept ? ", from the kept picture" : "");
      }
    }
  }
}

}  // namespace
