#pragma once

#include <memory>

#include "Platform/Core/Changes.h"
#include "Platform/Render/PixelIcon.h"
#include "Platform/Render/Shape.h"
#include "Platform/Ui/Graphic.h"

namespace Platform::Ui {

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

  void DrawUi(Render::DrawContext& context, const UiNode& node) override;

 private:
  Color tint_{1, 1, 1, 1};
};

}  // namespace Platform::Ui
