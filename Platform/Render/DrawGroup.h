#pragma once

#include <vector>

#include "Platform/Render/Drawable.h"

namespace Platform::Render {

// Draws the drawables of its object and of every object under it as one
// picture, at the group's own place in the drawing order (its sortingOrder),
// the members in their order among themselves. While the picture stays the
// same it is copied from a texture instead of drawn again: meant for things
// made of many small shapes that rarely change, such as a letter cell or a
// key. Groups do not nest: a drawable belongs to the nearest group above it.
class DrawGroup : public Cloneable<DrawGroup, Drawable> {
 public:
  // The frame drawer draws the members; the group itself has no shape.
  void Draw(DrawContext&, const Affine&) override {}
  bool IsGroup() const override { return true; }

  // This frame's members in drawing order; filled by the frame drawer.
  std::vector<Drawable*>& Members() { return members_; }

 private:
  std::vector<Drawable*> members_;
};

}  // namespace Platform::Render
