#pragma once

#include <memory>
#include <optional>

#include "Platform/Core/Changes.h"
#include "Platform/Render/PixelIcon.h"
#include "Platform/Render/Shape.h"
#include "Platform/Widgets/Graphic.h"

namespace Platform::Widgets {

// A rectangle filled with a colour, or a shape or icon inside the
// rectangle. A button tints it: the colour drawn is the colour times the
// tint, component by component.
class Image : public Cloneable<Image, Graphic> {
 public:
  explicit Image(Color color = {}, Render::Shape shape = Render::Shape::Square);

  Render::Shape shape;
  float cornerRadius = 0.2f;  // fraction of the shorter side
  std::shared_ptr<const Render::PixelIcon> icon;
  // Keeps circles and triangles undistorted in a rectangle that is not
  // square; icons always keep their proportions.
  bool preserveAspect = false;

  Color GetTint() const { return tint_; }
  void SetTint(Color tint) {
    if (tint != tint_) Changes::Bump();
    tint_ = tint;
  }
  // The colour as it is drawn now.
  Color DrawColor() const;
  // Where the shape or icon is drawn, in screen pixels (lower-left origin):
  // the rectangle, or the square inside it that an icon keeps; none when
  // nothing is drawn.
  std::optional<Rect> DrawnRect() const;

  void DrawUi(Render::DrawContext& context, const UiNode& node) override;

 private:
  Rect ShapeRect(const Rect& rect) const;

  Color tint_{1, 1, 1, 1};
};

}  // namespace Platform::Widgets
