#pragma once

#include <vector>

#include "Platform/Core/Changes.h"
#include "Platform/Render/Drawable.h"

namespace Platform::Render {

// A polyline through points in the object's local space, drawn as a band
// `width` wide centred on the line; it scales and turns with the object.
// Closed by default, with mitred corners.
class LineOutline : public Cloneable<LineOutline, Drawable> {
 public:
  explicit LineOutline(std::vector<Vec2> points = {}, float width = 0.05f, Color color = {});

  std::vector<Vec2> points;
  float width;
  bool closed = true;

  Color GetColor() const { return color_; }
  void SetColor(Color color) {
    if (color != color_) Changes::Bump();
    color_ = color;
  }

  void Draw(DrawContext& context, const Affine& worldToScreen) override;

 private:
  bool DrawAxisAlignedBox(DrawContext& context, const Affine& m, float half);

  Color color_;
};

}  // namespace Platform::Render
