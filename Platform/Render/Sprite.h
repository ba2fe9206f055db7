#pragma once

#include <memory>

#include "Platform/Core/Changes.h"
#include "Platform/Render/Drawable.h"
#include "Platform/Render/PixelIcon.h"
#include "Platform/Render/Shape.h"

namespace Platform::Render {

// A filled shape of one world unit square, centred on its object and sized,
// turned and placed by the object's world transform.
class Sprite : public Cloneable<Sprite, Drawable> {
 public:
  explicit Sprite(Shape shape = Shape::Square, Color color = {});

  Shape shape;
  // Fraction of the shorter side that a rounded square's corners take.
  float cornerRadius = 0.2f;
  // The bitmap of Shape::Icon.
  std::shared_ptr<const PixelIcon> icon;

  Color GetColor() const { return color_; }
  void SetColor(Color color) {
    if (color != color_) Changes::Bump();
    color_ = color;
  }

  void Draw(DrawContext& context, const Affine& worldToScreen) override;

 private:
  Color color_;
};

}  // namespace Platform::Render
