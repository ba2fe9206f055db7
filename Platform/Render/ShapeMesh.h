#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Core/Transform.h"
#include "Platform/Render/Shape.h"

namespace Platform::Render {

class DrawContext;
class PixelIcon;

// Fills a shape into the unit square (-0.5 to 0.5 on both axes) mapped to
// the screen by `unitToScreen`. Rounded corners stay round when the square
// is stretched: the radius is a fraction of the shorter drawn side.
struct ShapeStyle {
  Shape shape = Shape::Square;
  float cornerRadius = 0.2f;  // fraction of the shorter side, up to 0.5
  const PixelIcon* icon = nullptr;
};

void DrawShape(DrawContext& context, const ShapeStyle& style, const Affine& unitToScreen, Color color);

}  // namespace Platform::Render
