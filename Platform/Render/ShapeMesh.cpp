/*
 * Builds each shape in the unit square, maps its points to the screen and hands them to the draw
 * context as quads or a polygon. DrawShape is the way in: it drops transparent colours and shapes
 * out of view, then picks the helper for the style. Round shapes take their number of segments
 * from their size in pixels, within limits that also fix the size of the point arrays.
 */
#include "Platform/Render/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Platform/Render/DrawContext.h"
#include "Platform/Render/PixelIcon.h"

namespace Platform::Render {
namespace {

Vec2 Map(const Affine& m, float x, float y) { return {m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty}; }

// A circle of radius 4 works out at ceil(2.4) = 3 segments and is raised to 12; one of radius 201
// works out at 121 and is held at 96.
int SegmentsFor(float radiusPixels, int least, int most) {
  return std::clamp(static_cast<int>(std::ceil(radiusPixels * 0.6f)), least, most);
}

void Square(DrawContext& ctx, const Affine& m, Color color) {
  ctx.Quad(Map(m, -0.5f, -0.5f), Map(m, 0.5f, -0.5f), Map(m, 0.5f, 0.5f), Map(m, -0.5f, 0.5f), color);
}

void Circle(DrawContext& ctx, const Affine& m, Color color) {
  const Vec2 s = m.ScaleXY();
  // The upper limit given here is the length of the array below, so the two must change together.
  const int n = SegmentsFor(std::max(s.x, s.y) * 0.5f, 12, 96);
  Vec2 points[96];
  for (int i = 0; i < n; ++i) {
    const float t = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
    points[i] = Map(m, 0.5f * std::cos(t), 0.5f * std::sin(t));
  }
  ctx.Polygon(points, n, color);
}

// The points of a rounded square's four quarter circles on the unit circle,
// for each count of segments a corner may have: worked out once, not for
// every key and cell of every frame.
constexpr int kMostCornerSegments = 16;
struct CornerArcs {
  // The first index is the count of segments, so row 0 stays unused. A corner of n segments has n
  // + 1 points because both its ends are kept: the next corner starts at the same angle but around
  // another centre, and the straight side runs between them.
  Vec2 points[kMostCornerSegments + 1][4 * (kMostCornerSegments + 1)];
  CornerArcs() {
    for (int n = 1; n <= kMostCornerSegments; ++n) {
      int count = 0;
      for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= n; ++i) {
          const float t = (static_cast<float>(corner) + static_cast<float>(i) / static_cast<float>(n)) *
                          std::numbers::pi_v<float> / 2;
          points[n][count++] = {std::cos(t), std::sin(t)};
        }
      }
    }
  }
};

void Rounded(DrawContext& ctx, const Affine& m, float fraction, Color color) {
  const Vec2 s = m.ScaleXY();
  const float shorter = std::min(s.x, s.y);
  const float radius = std::clamp(fraction, 0.0f, 0.5f) * shorter;
  // A radius under half a pixel would hardly show, and a side of zero would be divided by below.
  if (radius < 0.5f || s.x <= 0 || s.y <= 0) {
    Square(ctx, m, color);
    return;
  }
  // The radius in unit-square terms differs per axis when stretched.
  const float rx = radius / s.x, ry = radius / s.y;
  static const CornerArcs arcs;
  const int n = SegmentsFor(radius, 2, kMostCornerSegments);
  const Vec2* unit = arcs.points[n];
  Vec2 points[4 * (kMostCornerSegments + 1)];
  int count = 0;
  // The centres follow the order of the arcs, starting with the corner where x and y are both
  // positive. For a square drawn 200 by 100 with fraction 0.2 the radius is 20, rx is 0.1, ry is
  // 0.2 and the first centre is (0.4, 0.3).
  const float cx[4] = {0.5f - rx, -0.5f + rx, -0.5f + rx, 0.5f - rx};
  const float cy[4] = {0.5f - ry, 0.5f - ry, -0.5f + ry, -0.5f + ry};
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= n; ++i, ++count) {
      points[count] = Map(m, cx[corner] + rx * unit[count].x, cy[corner] + ry * unit[count].y);
    }
  }
  ctx.Polygon(points, count, color);
}

void Triangle(DrawContext& ctx, const Affine& m, Color color) {
  const Vec2 points[3] = {Map(m, -0.5f, 0.5f), Map(m, 0.0f, -0.5f), Map(m, 0.5f, 0.5f)};
  ctx.Polygon(points, 3, color);
}

void Icon(DrawContext& ctx, const Affine& m, const PixelIcon& icon, Color color) {
  // The longer side fills the square and the shorter one is centred: an icon 8 wide and 4 high has
  // cells of 0.125, left at -0.5 and top at 0.25.
  const float cell = 1.0f / static_cast<float>(std::max(icon.Width(), icon.Height()));
  const float left = -0.5f * cell * static_cast<float>(icon.Width());
  const float top = 0.5f * cell * static_cast<float>(icon.Height());
  for (const auto& run : icon.Runs()) {
    const float x0 = left + cell * static_cast<float>(run.x);
    const float x1 = x0 + cell * static_cast<float>(run.length);
    // Rows count downwards from the top while y grows upwards, hence the subtraction.
    const float y1 = top - cell * static_cast<float>(run.y);
    const float y0 = y1 - cell;
    ctx.Quad(Map(m, x0, y0), Map(m, x1, y0), Map(m, x1, y1), Map(m, x0, y1), color);
  }
}

}  // namespace

void DrawShape(DrawContext& ctx, const ShapeStyle& style, const Affine& m, Color color) {
  if (color.a <= 0) return;
  if (!ctx.Visible(TransformedBounds(m, Rect{-0.5f, -0.5f, 1, 1}))) return;
  switch (style.shape) {
    case Shape::Square:
      Square(ctx, m, color);
      break;
    case Shape::RoundedSquare:
      Rounded(ctx, m, style.cornerRadius, color);
      break;
    case Shape::Triangle:
      Triangle(ctx, m, color);
      break;
    case Shape::Circle:
      Circle(ctx, m, color);
      break;
    case Shape::Icon:
      // An icon style without a bitmap draws nothing.
      if (style.icon) Icon(ctx, m, *style.icon, color);
      break;
  }
}

}  // namespace Platform::Render
