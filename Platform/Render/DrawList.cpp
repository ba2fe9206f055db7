/*
 * Keeps a frame's drawing calls in three arrays: the commands, one flat run of all their points,
 * and for each command the index where its points start. Every recording call adds one entry to
 * both the commands and the indices, so the two stay in step and a command range also names a
 * slice of the points. Comparing, copying, measuring and playing all work on such half-open
 * ranges, which lets a group inside a frame be handled like a list of its own.
 */
#include "Platform/Render/DrawList.h"

#include <algorithm>
#include <iterator>

#include "Platform/Render/DrawContext.h"

namespace Platform::Render {

void DrawList::Clear() {
  commands_.clear();
  firstPoint_.clear();
  points_.clear();
}

// The Clear command carries the generation in its group field and the screen size in its clip, so
// a plain comparison of first commands tells when any of them changed.
void DrawList::Begin(int width, int height, Color background, uint64_t textureGeneration) {
  Clear();
  firstPoint_.push_back(0);
  commands_.push_back({Op::Clear, 0, background, nullptr, textureGeneration,
                       Rect{0, 0, static_cast<float>(width), static_cast<float>(height)}});
}

void DrawList::Polygon(const Vec2* points, int count, Color color) {
  // The index is taken before the points go in; afterwards it would name the next command's
  // points.
  firstPoint_.push_back(static_cast<uint32_t>(points_.size()));
  points_.insert(points_.end(), points, points + count);
  commands_.push_back({Op::Polygon, count, color, nullptr, 0, {}});
}

void DrawList::Texture(SDL_Texture* texture, const Vec2 (&corners)[4], Color tint) {
  firstPoint_.push_back(static_cast<uint32_t>(points_.size()));
  points_.insert(points_.end(), std::begin(corners), std::end(corners));
  commands_.push_back({Op::Texture, 4, tint, texture, 0, {}});
}

void DrawList::PushClip(Rect screenRect) {
  firstPoint_.push_back(static_cast<uint32_t>(points_.size()));
  commands_.push_back({Op::PushClip, 0, {}, nullptr, 0, screenRect});
}

void DrawList::PopClip() {
  firstPoint_.push_back(static_cast<uint32_t>(points_.size()));
  commands_.push_back({Op::PopClip, 0, {}, nullptr, 0, {}});
}

void DrawList::BeginGroup(uint64_t id) {
  firstPoint_.push_back(static_cast<uint32_t>(points_.size()));
  commands_.push_back({Op::BeginGroup, 0, {}, nullptr, id, {}});
}

void DrawList::EndGroup() {
  firstPoint_.push_back(static_cast<uint32_t>(points_.size()));
  commands_.push_back({Op::EndGroup, 0, {}, nullptr, 0, {}});
}

// Expects a BeginGroup at `begin`. Begin, Begin, End, End from 0 takes the depth through 1, 2, 1,
// 0 and gives 3.
size_t DrawList::GroupEnd(size_t begin) const {
  int depth = 0;
  for (size_t i = begin; i < commands_.size(); ++i) {
    if (commands_[i].op == Op::BeginGroup) ++depth;
    if (commands_[i].op == Op::EndGroup && --depth == 0) return i;
  }
  // An unclosed group runs to the end of the list.
  return commands_.size();
}

bool DrawList::SameAs(size_t begin, size_t end, const DrawList& other, size_t otherBegin,
                      size_t otherEnd) const {
  if (end - begin != otherEnd - otherBegin) return false;
  if (!std::equal(commands_.begin() + static_cast<std::ptrdiff_t>(begin),
                  commands_.begin() + static_cast<std::ptrdiff_t>(end),
                  other.commands_.begin() + static_cast<std::ptrdiff_t>(otherBegin)))
    return false;
  // Start indices are left out of the comparison, as equal drawings may sit at different places in
  // their lists.
  const size_t p0 = PointAt(begin), p1 = PointAt(end);
  const size_t q0 = other.PointAt(otherBegin), q1 = other.PointAt(otherEnd);
  return p1 - p0 == q1 - q0 && std::equal(points_.begin() + static_cast<std::ptrdiff_t>(p0),
                                          points_.begin() + static_cast<std::ptrdiff_t>(p1),
                                          other.points_.begin() + static_cast<std::ptrdiff_t>(q0));
}

// `out` must be another list, for it is emptied before anything is read.
void DrawList::CopyTo(size_t begin, size_t end, DrawList& out) const {
  out.Clear();
  const size_t p0 = PointAt(begin), p1 = PointAt(end);
  out.commands_.assign(commands_.begin() + static_cast<std::ptrdiff_t>(begin),
                       commands_.begin() + static_cast<std::ptrdiff_t>(end));
  out.points_.assign(points_.begin() + static_cast<std::ptrdiff_t>(p0),
                     points_.begin() + static_cast<std::ptrdiff_t>(p1));
  out.firstPoint_.reserve(end - begin);
  // Indices are rebased to the copied slice: starts of 8 and 12 become 0 and 4.
  for (size_t i = begin; i < end; ++i) out.firstPoint_.push_back(static_cast<uint32_t>(firstPoint_[i] - p0));
}

bool DrawList::MayBlend(size_t begin, size_t end) const {
  for (size_t i = begin; i < end; ++i) {
    const Command& c = commands_[i];
    if (c.op == Op::Texture || (c.op == Op::Polygon && c.color.a < 1)) return true;
  }
  return false;
}

Rect DrawList::Bounds(size_t begin, size_t end) const {
  const size_t p0 = PointAt(begin), p1 = PointAt(end);
  if (p0 >= p1) return {};
  // Seeded from the first point, since starting at zero would pull the screen's corner into every
  // box. Clips do not narrow the result.
  float x0 = points_[p0].x, x1 = x0, y0 = points_[p0].y, y1 = y0;
  for (size_t i = p0 + 1; i < p1; ++i) {
    x0 = std::min(x0, points_[i].x);
    x1 = std::max(x1, points_[i].x);
    y0 = std::min(y0, points_[i].y);
    y1 = std::max(y1, points_[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Clips opened in the range and not closed there stay on the context.
void DrawList::Play(DrawContext& context, size_t begin, size_t end) const {
  for (size_t i = begin; i < end; ++i) {
    const Command& c = commands_[i];
    const Vec2* p = points_.data() + firstPoint_[i];
    switch (c.op) {
      case Op::Polygon:
        context.Polygon(p, c.count, c.color);
        break;
      case Op::Texture: {
        const Vec2 corners[4] = {p[0], p[1], p[2], p[3]};
        context.Texture(c.texture, corners, c.color);
        break;
      }
      case Op::PushClip:
        context.PushClip(c.clip);
        break;
      case Op::PopClip:
        context.PopClip();
        break;
      // Painting the background is left to the caller.
      case Op::Clear:
      case Op::BeginGroup:
      case Op::EndGroup:
        break;
    }
  }
}

}  // namespace Platform::Render
