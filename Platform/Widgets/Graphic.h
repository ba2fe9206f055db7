#pragma once

#include "Platform/Core/Changes.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Math.h"
#include "Platform/Widgets/UiNode.h"

namespace Platform::Render {
class DrawContext;
}

namespace Platform::Widgets {

// Something a canvas draws in its object's rectangle. A raycast target
// takes the taps that land on its rectangle, so that nothing under it gets
// them.
class Graphic : public Component {
 public:
  explicit Graphic(Color color = {}, bool raycastTarget_ = true)
      : raycastTarget(raycastTarget_), color_(color) {}

  bool raycastTarget;

  Color GetColor() const { return color_; }
  void SetColor(Color color) {
    if (color != color_) Changes::Bump();
    color_ = color;
  }

  virtual void DrawUi(Render::DrawContext& context, const UiNode& node) = 0;
  virtual bool HitTest(const UiNode& node, Vec2 screenPoint) const;

 protected:
  Color color_;
};

}  // namespace Platform::Widgets
