/*
 * Lays text out in whole pixels and maps the result back to layout units, so that drawing, link
 * lookup and measuring rest on the same layout. They all go through Layout, which asks the label's
 * text block for it at the node's current width and scale. Drawing is handed its node; the other
 * queries take theirs from the object's UiRect.
 */
#include "Platform/Ui/Label.h"

#include <cmath>

#include "Platform/Core/Object.h"
#include "Platform/Render/TextEngine.h"
#include "Platform/Ui/UiRect.h"

namespace Platform::Ui {
namespace {

// The text's own pixels: layout units times the canvas scale, lower-left
// origin at the rectangle's corner.
Rect TextBox(const UiNode& node) {
  const float s = node.canvasScale;
  return {node.rect.x * s, node.rect.y * s, node.rect.width * s, node.rect.height * s};
}

// Undoes the canvas scale first, because toScreen expects layout units: at scale 2, text pixel 100
// is layout unit 50.
Affine TextToScreen(const UiNode& node) {
  const float inv = 1 / node.canvasScale;
  return node.toScreen * Affine::Compose({}, {inv, inv, 1}, 0);
}

}  // namespace

Label::Label(std::string text_, float fontSize_, Color color)
    : Cloneable<Label, Graphic>(color, false), text(std::move(text_)), fontSize(fontSize_) {}

const Render::TextLayout* Label::Layout(const UiNode& node) {
  // Callers take null as nothing to draw, no link or size 0. They divide by canvasScale only after
  // a layout came back, so this check also guards those divisions.
  if (text.empty() || fontSize <= 0 || node.canvasScale <= 0) return nullptr;
  const int pixels = static_cast<int>(std::lround(fontSize * node.canvasScale));
  if (pixels < 1) return nullptr;
  std::optional<int> wrapWidth;
  // Rounds to the nearest pixel, at least 1: width 100.3 at scale 1.5 is 150.45 and wraps at 150.
  if (wrap) wrapWidth = std::max(1, static_cast<int>(std::floor(node.rect.width * node.canvasScale + 0.5f)));
  return &block_.Get(text, std::min(pixels, Render::TextEngine::kMaxPixelSize), bold, wrapWidth, lineSpacing);
}

std::optional<UiNode> Label::OwnNode() const {
  const UiRect* rect = GetObject().GetComponent<UiRect>();
  if (!rect) return std::nullopt;
  return rect->Node();
}

void Label::DrawUi(Render::DrawContext& context, const UiNode& node) {
  if (color_.a <= 0) return;
  const Render::TextLayout* layout = Layout(node);
  if (!layout) return;
  Render::TextDrawing::Draw(context, *layout, block_.PixelSize(), bold, TextBox(node), horizontalAlignment,
                            verticalAlignment, TextToScreen(node), color_, linkStyle);
}

std::optional<std::string> Label::FindLinkAt(Vec2 screenPoint) {
  const auto node = OwnNode();
  if (!node) return std::nullopt;
  const Render::TextLayout* layout = Layout(*node);
  if (!layout || layout->Links().empty()) return std::nullopt;
  const std::optional<Vec2> p = ScreenToLocal(TextToScreen(*node), screenPoint);
  if (!p) return std::nullopt;
  return layout->LinkAt(*p, TextBox(*node), horizontalAlignment, verticalAlignment);
}

float Label::PreferredHeight() {
  const auto node = OwnNode();
  if (!node) return 0;
  const Render::TextLayout* layout = Layout(*node);
  return layout ? static_cast<float>(layout->Height()) / node->canvasScale : 0;
}

float Label::PreferredWidth() {
  const auto node = OwnNode();
  if (!node) return 0;
  const Render::TextLayout* layout = Layout(*node);
  return layout ? static_cast<float>(layout->Width()) / node->canvasScale : 0;
}

}  // namespace Platform::Ui
