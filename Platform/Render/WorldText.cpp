#include "Platform/Render/WorldText.h"

#include <cmath>

#include "Platform/Core/Object.h"
#include "Platform/Render/DrawContext.h"
#include "Platform/Render/TextDrawing.h"

namespace Platform::Render {

WorldText::WorldText(std::string text_, float fontSize_, Color color)
    : text(std::move(text_)), fontSize(fontSize_), color_(color) {}

void WorldText::Draw(DrawContext& context, const Affine& worldToScreen) {
  if (text.empty() || fontSize <= 0 || color_.a <= 0) return;
  const Affine m = worldToScreen * GetObject().WorldMatrix();
  // The text is rendered at the size it appears on screen, then mapped back
  // into the object's space, so that it is sharp at any scale.
  const float pixelsPerUnit = m.ScaleXY().y;
  const int pixels = static_cast<int>(std::lround(fontSize * kWorldUnitsPerFontSize * pixelsPerUnit));
  if (pixels < 1 || pixelsPerUnit <= 0) return;
  const Affine toLocal = Affine::Compose({}, {1 / pixelsPerUnit, 1 / pixelsPerUnit, 1}, 0);
  const TextLayout& layout = block_.Get(text, pixels, bold, std::nullopt, 1.0f);
  TextDrawing::Draw(context, layout, pixels, bold, Rect{0, 0, 0, 0}, horizontalAlignment, verticalAlignment,
                    m * toLocal, color_, {});
}

}  // namespace Platform::Render
