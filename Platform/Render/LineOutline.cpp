#include "Platform/Render/LineOutline.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Object.h"
#include "Platform/Render/DrawContext.h"

namespace Platform::Render {
namespace {

Vec2 Normalized(Vec2 v) {
  const float len = std::hypot(v.x, v.y);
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
    const Vec2 prev = points[(i + n - 1) % n], next = points[(i + 1) % n];
    Vec2 offset;
    if (hasPrev && hasNext) {
      const Vec2 n1 = Normal(prev, p), n2 = Normal(p, next);
      Vec2 miter = Normalized(n1 + n2);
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

  const size_t segments = loop ? n : n - 1;
  for (size_t i = 0; i < segments; ++i) {
    const size_t j = (i + 1) % n;
    context.Quad(screen(outer[i]), screen(outer[j]), screen(inner[j]), screen(inner[i]), color_);
  }
}

}  // namespace Platform::Render
