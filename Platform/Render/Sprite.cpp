#include "Platform/Render/Sprite.h"

#include "Platform/Core/Object.h"
#include "Platform/Render/ShapeMesh.h"

namespace Platform::Render {

Sprite::Sprite(Shape shape_, Color color) : shape(shape_), color_(color) {}

void Sprite::Draw(DrawContext& context, const Affine& worldToScreen) {
  const ShapeStyle style{shape, cornerRadius, icon.get()};
  DrawShape(context, style, worldToScreen * GetObject().WorldMatrix(), color_);
}

}  // namespace Platform::Render
