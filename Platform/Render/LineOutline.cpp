/*
 * Turns a list of points into a band of quads, one for each segment. Draw offsets each point to
 * both sides in local space, mitring the corners so that neighbouring quads share their end
 * points, and stops if the band's bounds are out of view. It then tries DrawAxisAlignedBox, which
 * either draws an upright rectangle as four bars or returns false with nothing drawn, in which
 * case the quads follow.
 */
#include "Platform/Render/LineOutline.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Object.h"
#include "Platform/Render/DrawContext.h"

namespace Platform::Render {
namespace {

Vec2 Normalized(Vec2 v) {
  const float len = std::hypot(v.x, v.y);
  // A vector of almost no length gives zero, so two equal neighbouring points yield a zero normal
  // and not a division by zero.
  return len > 1e-9f ? Vec2{v.x / len, v.y / len} : Vec2{0, 0};
}
Vec2 Normal(Vec2 from, Vec2 to) {
  const Vec2 d = Normalized(to - from);
  return {-d.y, d.x};
}
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Corners sharper than this are cut instead of growing long spikes.
constexpr float kMiterLimit = 4.0f;

}  // namespace

LineOutline::LineOutline(std::vector<Vec2> points_, float width_, Color color)
    : points(std::move(points_)), width(width_), color_(color) {}

// An unturned rectangle's outline is drawn as four bars on whole pixels,
// the top and bottom ones across the full width: mitred bands rasterised
// on their own leave a pixel stub or a notch where two edges meet.
bool LineOutline::DrawAxisAlignedBox(DrawContext& context, const Affine& m, float half) {
  // Asking for !(m.a > 0) refuses mirrored and zero scales, and NaN as well.
  if (!closed || points.size() != 4 || m.b != 0 || m.c != 0 || !(m.a > 0) || !(m.d > 0)) return false;
  float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (const Vec2& p : points) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  for (const Vec2& p : points) {
    if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1)) return false;
  }
  const Rect local{x0 - half, y0 - half, x1 - x0 + 2 * half, y1 - y0 + 2 * half};
  const Rect box = SnapToPixels(TransformedBounds(m, local));
  // A band never gets thinner than one pixel: with half 0.025 and a scale of 8 it would be 0.4
  // pixels and round to 0. The horizontal scale sets the thickness of all four bars.
  const float line = std::max(1.0f, std::round(2 * half * m.a));
  // Without a gap left between opposite bars the box is not hollow, and Draw's quads take over.
  if (box.width <= 2 * line || box.height <= 2 * line) return false;
  const auto bar = [&](float x, float y, float w, float h) {
    context.Quad({x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, color_);
  };
  bar(box.x, box.y, box.width, line);
  bar(box.x, box.yMax() - line, box.width, line);
  // The side bars fit between the other two, so no pixel is blended twice when the colour is
  // translucent.
  bar(box.x, box.y + line, line, box.height - 2 * line);
  bar(box.xMax() - line, box.y + line, line, box.height - 2 * line);
  return true;
}

void LineOutline::Draw(DrawContext& context, const Affine& worldToScreen) {
  const size_t n = points.size();
  if (n < 2 || width <= 0 || color_.a <= 0) return;
  const bool loop = closed && n > 2;
  const float half = width / 2;

  // Offsets of each point to the two edges of the band, in local space.
  std::vector<Vec2> outer(n), inner(n);
  for (size_t i = 0; i < n; ++i) {
    const bool hasPrev = loop || i > 0, hasNext = loop || i + 1 < n;
    const Vec2 p = points[i];
    // Adding n before taking 1 away keeps the unsigned index from wrapping below zero at i = 0. On
    // an open line the end points get a neighbour from the far end here, but it is not used.
    const Vec2 prev = points[(i + n - 1) % n], next = points[(i + 1) % n];
    Vec2 offset;
    if (hasPrev && hasNext) {
      const Vec2 n1 = Normal(prev, p), n2 = Normal(p, next);
      Vec2 miter = Normalized(n1 + n2);
      // The offset must grow by 1 / cosHalf for the edges to stay half a width from the line: at a
      // right angle cosHalf is about 0.707, so a half of 1 becomes 1.41. Below 0.25 the miter
      // limit takes over. Where the line doubles back the two normals cancel, and n1 gives the
      // direction instead.
      const float cosHalf = Dot(miter, n1);
      if (cosHalf < 1e-3f) miter = n1;
      const float length = std::min(half / std::max(cosHalf, 1e-3f), half * kMiterLimit);
      offset = miter * length;
    } else {
      offset = (hasNext ? Normal(p, next) : Normal(prev, p)) * half;
    }
    outer[i] = p + offset;
    inner[i] = p - offset;
  }

  const Affine m = worldToScreen * GetObject().WorldMatrix();
  auto screen = [&m](Vec2 v) {
    const Vec3 s = m.Apply({v.x, v.y});
    return Vec2{s.x, s.y};
  };
  Rect local{points[0].x, points[0].y, 0, 0};
  std::vector<Vec2> edges = outer;
  edges.insert(edges.end(), inner.begin(), inner.end());
  for (const Vec2& v : edges) {
    const float x0 = std::min(local.x, v.x), y0 = std::min(local.y, v.y);
    const float x1 = std::max(local.xMax(), v.x), y1 = std::max(local.yMax(), v.y);
    local = {x0, y0, x1 - x0, y1 - y0};
  }
  if (!context.Visible(TransformedBounds(m, local))) return;

  if (DrawAxisAlignedBox(context, m, half)) return;

  const size_t segments = loop ? n : n - 1;
  for (size_t i = 0; i < segments; ++i) {
    const size_t j = (i + 1) % n;
    context.Quad(screen(outer[i]), screen(outer[j]), screen(inner[j]), screen(inner[i]), color_);
  }
}

}  // namespace Platform::Render
