#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Platform/Core/Math.h"

struct SDL_Texture;

namespace Platform::Render {

class DrawContext;

// What a frame draws, as the drawing calls made (screen pixels, origin at
// the lower-left corner), kept so that a frame can be compared with the one
// before it and played on a renderer later. Recording costs little next to
// drawing, so a frame that shows what the last one showed is found out by
// recording it and comparing.
class DrawList {
 public:
  enum class Op : uint8_t { Clear, Polygon, Texture, PushClip, PopClip, BeginGroup, EndGroup };
  struct Command {
    Op op = Op::Polygon;
    int count = 0;  // points that belong to it
    Color color;    // fill or tint
    SDL_Texture* texture = nullptr;
    uint64_t group = 0;
    Rect clip;
    friend bool operator==(const Command&, const Command&) = default;
  };

  void Clear();
  // Starts a frame: the screen's size and background, and the generation of
  // the text textures the frame may name (a texture made anew can take the
  // address of one gone before).
  void Begin(int width, int height, Color background, uint64_t textureGeneration);
  void Polygon(const Vec2* points, int count, Color color);
  void Texture(SDL_Texture* texture, const Vec2 (&corners)[4], Color tint);
  void PushClip(Rect screenRect);
  void PopClip();
  void BeginGroup(uint64_t id);
  void EndGroup();

  size_t Size() const { return commands_.size(); }
  const Command& At(size_t i) const { return commands_[i]; }
  // The points of command `i` (its `count` of them).
  const Vec2* Points(size_t i) const { return points_.data() + PointAt(i); }
  // The index of the EndGroup that closes the BeginGroup at `begin`.
  size_t GroupEnd(size_t begin) const;
  // Whether the commands [begin, end) draw the same as `other`'s whole list.
  bool SameAs(size_t begin, size_t end, const DrawList& other) const {
    return SameAs(begin, end, other, 0, other.Size());
  }
  // Whether the commands [begin, end) draw the same as `other`'s [otherBegin, otherEnd).
  bool SameAs(size_t begin, size_t end, const DrawList& other, size_t otherBegin, size_t otherEnd) const;
  // A copy of the commands [begin, end).
  void CopyTo(size_t begin, size_t end, DrawList& out) const;
  // Whether any command in [begin, end) may leave a pixel partly covered:
  // a translucent colour, or a texture (text has soft edges).
  bool MayBlend(size_t begin, size_t end) const;
  // Bounds of the commands in [begin, end), in screen pixels.
  Rect Bounds(size_t begin, size_t end) const;

  // Draws the commands [begin, end) on a context that draws (groups are
  // drawn as plain commands).
  void Play(DrawContext& context, size_t begin, size_t end) const;

  friend bool operator==(const DrawList& a, const DrawList& b) { return a.SameAs(0, a.Size(), b); }

 private:
  size_t PointAt(size_t command) const {
    return command < firstPoint_.size() ? firstPoint_[command] : points_.size();
  }
  std::vector<Command> commands_;
  std::vector<uint32_t> firstPoint_;  // of each command, in points_
  std::vector<Vec2> points_;
};

}  // namespace Platform::Render
