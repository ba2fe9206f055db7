#include "Platform/Render/Sprite.h"

#include "Platform/Render/DrawContext.h"

#include "Platform/Core/Object.h"
#include "Platform/Render/ShapeMesh.h"

namespace Platform::Render {

Sprite::Sprite(Shape shape_, Color color) : shape(shape_), color_(color) {}

void Sprite::Draw(DrawContext& context, const Affine& worldToScreen) {
  const ShapeStyle style{shape, cornerRadius, icon.get()};
  // World shapes repeat at one size (cells, a glyph's pixels, keys): each
  // is drawn on whole pixels at its rounded size, so that all come out
  // equally wide.
  DrawShape(context, style, SnapUnitSquare(worldToScreen * GetObject().WorldMatrix()), color_);
}

}  // namespace Platform::Render
