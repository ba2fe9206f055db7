// Shapes drawn under a clip whose edges fall between pixels: what lies
// wholly outside the clip is left out before the renderer sees it, and that
// must be all that is left out. Inside the pixels the clip reaches, every
// shape gives what it gives with no clip at all.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "Platform/Render/DrawContext.h"
#include "Platform/Render/TextTextureCache.h"

namespace {

using Platform::Color;
using Platform::Rect;
using Platform::Vec2;
using Platform::Render::DrawContext;
using Platform::Render::TextTextureCache;

constexpr int kWidth = 400, kHeight = 200;

struct Canvas {
  Canvas() : surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)) {
    renderer = SDL_CreateSoftwareRenderer(surface);
    text = std::make_unique<TextTextureCache>(renderer);
  }
  ~Canvas() {
    text.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  Uint32 At(int x, int y) const {
    return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
  }
  SDL_Surface* surface;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<TextTextureCache> text;
};

// A convex polygon round an ellipse, y up as the drawing takes it.
std::vector<Vec2> Ellipse(Vec2 centre, Vec2 radii, int sides, float turn) {
  std::vector<Vec2> points;
  for (int i = 0; i < sides; ++i) {
    const float a = turn + 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
    points.push_back({centre.x + radii.x * std::cos(a), centre.y + radii.y * std::sin(a)});
  }
  return points;
}

TEST(ClippedShapes, GiveInsideTheClipWhatTheyGiveWithoutIt) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> unit(0, 1);
  const auto between = [&](float a, float b) { return a + (b - a) * unit(random); };
  int cutShapes = 0;
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(round);
    // Narrow and wide shapes (a wide opaque one fills its middle apart),
    // opaque and see-through.
    const Vec2 radii{between(3, 180), between(3, 80)};
    const auto shape = Ellipse({between(10, 390), between(10, 190)}, radii,
                               4 + static_cast<int>(between(0, 44)), between(0, 1));
    const Color color{0.2f, 0.9f, 0.3f, round % 3 == 0 ? 0.6f : 1.0f};
    float x0 = shape[0].x, x1 = x0, y0 = shape[0].y, y1 = y0;
    for (const Vec2 p : shape) {
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
    // Each edge of the clip near an edge of the shape, either side of it,
    // or across the shape.
    const auto near = [&](float edge, float across) {
      return unit(random) < 0.7f ? edge + between(-1.5f, 1.5f) : across;
    };
    const float left = near(unit(random) < 0.5f ? x0 : x1, between(x0, x1));
    const float bottom = near(unit(random) < 0.5f ? y0 : y1, between(y0, y1));
    const Rect clip{left, bottom, std::max(0.5f, near(x1, between(left, x1)) - left),
                    std::max(0.5f, near(y1, between(bottom, y1)) - bottom)};

    std::vector<Uint32> pictures[2];
    for (const bool clipped : {false, true}) {
      Canvas canvas;
      ASSERT_NE(canvas.renderer, nullptr) << SDL_GetError();
      SDL_FillRect(canvas.surface, nullptr, 0xFF000000u);
      {
        DrawContext context(*canvas.renderer, kWidth, kHeight, *canvas.text, canvas.surface);
        if (clipped) context.PushClip(clip);
        context.Polygon(shape.data(), static_cast<int>(shape.size()), color);
        if (clipped) context.PopClip();
      }
      SDL_RenderFlush(canvas.renderer);
      // The pixels the clip reaches, as the renderer's clip takes them.
      const int px0 = std::max(0, static_cast<int>(std::floor(clip.x)));
      const int px1 = std::min(kWidth, static_cast<int>(std::ceil(clip.xMax())));
      const int py0 = std::max(0, static_cast<int>(std::floor(kHeight - clip.yMax())));
      const int py1 = std::min(kHeight, static_cast<int>(std::ceil(kHeight - clip.y)));
      for (int y = py0; y < py1; ++y) {
        for (int x = px0; x < px1; ++x) pictures[clipped].push_back(canvas.At(x, y));
      }
    }
    size_t differing = 0, lit = 0;
    for (size_t i = 0; i < pictures[0].size(); ++i) {
      differing += pictures[0][i] != pictures[1][i];
      lit += pictures[0][i] != 0xFF000000u;
    }
    EXPECT_EQ(differing, 0u);
    cutShapes += lit > 0 && lit < pictures[0].size();
  }
  EXPECT_GT(cutShapes, 100) << "too few shapes were cut by their clips to tell";
}

}  // namespace
