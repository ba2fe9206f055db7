#include "Platform/Render/WorldText.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Object.h"
#include "Platform/Render/DrawContext.h"
#include "Platform/Render/TextDrawing.h"
#include "Platform/Render/TextEngine.h"

namespace Platform::Render {
namespace {
// How far a moving text may be scaled from the size it was rendered at
// before it is rendered again: a key's press shrinks it by a tenth.
constexpr float kMinDrift = 0.8f, kMaxDrift = 1.25f;
}  // namespace

WorldText::WorldText(std::string text_, float fontSize_, Color color)
    : text(std::move(text_)), fontSize(fontSize_), color_(color) {}

void WorldText::Draw(DrawContext& context, const Affine& worldToScreen) {
  if (text.empty() || fontSize <= 0 || color_.a <= 0) return;
  const Affine m = worldToScreen * GetObject().WorldMatrix();
  // The text is rendered in pixels, then mapped back into the object's
  // space, so that it is sharp at any scale.
  const float pixelsPerUnit = m.ScaleXY().y;
  const float exact = fontSize * kWorldUnitsPerFontSize * pixelsPerUnit;
  if (!(exact >= 0.5f) || !std::isfinite(exact)) return;
  const long rounded = std::lround(exact);
  const int nearest = static_cast<int>(std::min<long>(rounded, TextEngine::kMaxPixelSize));
  const bool resting = exact == lastPixels_;
  lastPixels_ = exact;
  const float drift = rasterPixels_ > 0 ? exact / static_cast<float>(rasterPixels_) : 0;
  if (resting || drift < kMinDrift || drift > kMaxDrift) rasterPixels_ = nearest;
  // Once it rests it is drawn at its own size: the frame after this one
  // differs although nothing else may change.
  if (rasterPixels_ != nearest) Changes::Bump();
  // At its own whole-pixel size it is drawn as rendered, pixel for pixel.
  const float fit = rasterPixels_ == rounded ? 1 : exact / static_cast<float>(rasterPixels_);
  const float toUnits = fit / pixelsPerUnit;
  const Affine toLocal = Affine::Compose({}, {toUnits, toUnits, 1}, 0);
  const TextLayout& layout = block_.Get(text, rasterPixels_, bold, std::nullopt, 1.0f);
  TextDrawing::Draw(context, layout, rasterPixels_, bold, Rect{0, 0, 0, 0}, horizontalAlignment,
                    verticalAlignment, m * toLocal, color_, {});
}

}  // namespace Platform::Render
