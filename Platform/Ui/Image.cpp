/*
 * Draws an image by stretching a shape over the node's rectangle in the tinted colour, and draws
 * nothing once that colour's alpha is zero or less.
 */
#include "Platform/Ui/Image.h"

#include <algorithm>

#include "Platform/Render/ShapeMesh.h"

namespace Platform::Ui {

Image::Image(Color color, Render::Shape shape_) : Cloneable<Image, Graphic>(color, true), shape(shape_) {}

Color Image::DrawColor() const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

void Image::DrawUi(Render::DrawContext& context, const UiNode& node) {
  const Color color = DrawColor();
  if (color.a <= 0) return;
  Rect r = node.rect;
  if (shape == Render::Shape::Icon ||
      (preserveAspect && shape != Render::Shape::Square && shape != Render::Shape::RoundedSquare)) {
    // The largest centred square: a 200 by 100 rectangle around the origin becomes 100 by 100 with
    // its corner at (-50, -50).
    const float side = std::min(r.width, r.height);
    r = {r.center().x - side / 2, r.center().y - side / 2, side, side};
  }
  const Affine unit =
      node.toScreen * Affine::Compose({r.center().x, r.center().y, 0}, {r.width, r.height, 1}, 0);
  Render::DrawShape(context, {shape, cornerRadius, icon.get()}, unit, color);
}

}  // namespace Platform::Ui
