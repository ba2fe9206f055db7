/*
 * Paints a shape or icon in its node's rectangle, in the colour multiplied by the tint. DrawUi and
 * DrawnRect share DrawColor and ShapeRect, so the reported bounds follow the painted area, before
 * any snapping to whole pixels.
 */
#include "Platform/Widgets/Image.h"

#include <algorithm>

#include "Platform/Core/Object.h"
#include "Platform/Render/DrawContext.h"
#include "Platform/Render/ShapeMesh.h"
#include "Platform/Widgets/UiRect.h"

namespace Platform::Widgets {

// The true makes an image a raycast target from the start, so it takes taps unless raycastTarget
// is turned off.
Image::Image(Color color, Render::Shape shape_) : Cloneable<Image, Graphic>(color, true), shape(shape_) {}

Color Image::DrawColor() const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

Rect Image::ShapeRect(const Rect& r) const {
  // Plain and rounded squares fill the rectangle even with preserveAspect set.
  if (shape == Render::Shape::Icon ||
      (preserveAspect && shape != Render::Shape::Square && shape != Render::Shape::RoundedSquare)) {
    const float side = std::min(r.width, r.height);
    // A 200 by 100 rectangle at the origin gives a square of side 100 starting at x = 50, y = 0.
    return {r.center().x - side / 2, r.center().y - side / 2, side, side};
  }
  return r;
}

std::optional<Rect> Image::DrawnRect() const {
  if (DrawColor().a <= 0) return std::nullopt;
  const UiRect* rect = GetObject().GetComponent<UiRect>();
  if (!rect) return std::nullopt;
  const UiNode node = rect->Node();
  const Rect r = ShapeRect(node.rect);
  if (r.width <= 0 || r.height <= 0) return std::nullopt;
  return Render::TransformedBounds(node.toScreen, r);
}

void Image::DrawUi(Render::DrawContext& context, const UiNode& node) {
  const Color color = DrawColor();
  if (color.a <= 0) return;
  const Rect r = ShapeRect(node.rect);
  // Scales a shape of unit size to r and moves it to r's centre, then applies the node's own
  // transform.
  const Affine unit =
      node.toScreen * Affine::Compose({r.center().x, r.center().y, 0}, {r.width, r.height, 1}, 0);
  // Plain fills keep their fractional edges (the surface fill gives each
  // pixel to the rectangle that holds its centre); shapes with round parts
  // go on whole pixels.
  const bool round = shape == Render::Shape::RoundedSquare || shape == Render::Shape::Circle;
  Render::DrawShape(context, {shape, cornerRadius, icon.get()},
                    round ? Render::SnapUnitSquareEdges(unit) : unit, color);
}

}  // namespace Platform::Widgets
