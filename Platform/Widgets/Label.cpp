#include "Platform/Widgets/Label.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Object.h"
#include "Platform/Render/DrawContext.h"
#include "Platform/Render/TextEngine.h"
#include "Platform/Widgets/UiRect.h"

namespace Platform::Widgets {
namespace {

// The text's own pixels: layout units times the canvas scale, lower-left
// origin at the rectangle's corner.
Rect TextBox(const UiNode& node) {
  const float s = node.canvasScale;
  return {node.rect.x * s, node.rect.y * s, node.rect.width * s, node.rect.height * s};
}

Affine TextToScreen(const UiNode& node) {
  const float inv = 1 / node.canvasScale;
  return node.toScreen * Affine::Compose({}, {inv, inv, 1}, 0);
}

}  // namespace

Label::Label(std::string text_, float fontSize_, Color color)
    : Cloneable<Label, Graphic>(color, false), text(std::move(text_)), fontSize(fontSize_) {}

const Render::TextLayout* Label::Layout(const UiNode& node) {
  if (text.empty() || fontSize <= 0 || node.canvasScale <= 0) return nullptr;
  int pixels =
      std::min(static_cast<int>(std::lround(fontSize * node.canvasScale)), Render::TextEngine::kMaxPixelSize);
  if (pixels < 1) return nullptr;
  std::optional<int> wrapWidth;
  if (wrap) wrapWidth = std::max(1, static_cast<int>(std::floor(node.rect.width * node.canvasScale + 0.5f)));
  if (shrinkToFit) pixels = FittedPixelSize(node, pixels, wrapWidth);
  return &block_.Get(text, pixels, bold, wrapWidth, lineSpacing);
}

// The largest size from minFontSize up to the given one at which the text
// fits the rectangle; the smallest when none does. Sizes are searched near
// where the text would fit if it scaled with the size, then by halves, and
// only again when the text, the rectangle or the fonts change.
int Label::FittedPixelSize(const UiNode& node, int pixels, std::optional<int> wrapWidth) {
  Fit key;
  key.text = text;
  key.maxPixels = pixels;
  key.minPixels = std::clamp(static_cast<int>(std::lround(minFontSize * node.canvasScale)), 1, pixels);
  key.bold = bold;
  key.wrapWidth = wrapWidth;
  key.lineSpacing = lineSpacing;
  key.width = node.rect.width * node.canvasScale;
  key.height = node.rect.height * node.canvasScale;
  key.generation = Render::TextEngine::Get().Generation();
  if (fit_ && *fit_ == key) return fit_->pixels;

  // Half a pixel of slack: the rectangle's size in pixels is rarely whole.
  const auto fits = [&](int size) {
    const Render::TextLayout& layout = block_.Get(text, size, bold, wrapWidth, lineSpacing);
    return static_cast<float>(layout.Width()) <= key.width + 0.5f &&
           static_cast<float>(layout.Height()) <= key.height + 0.5f;
  };
  int low = key.minPixels, high = pixels;
  const Render::TextLayout& whole = block_.Get(text, high, bold, wrapWidth, lineSpacing);
  const float wide = static_cast<float>(whole.Width()), tall = static_cast<float>(whole.Height());
  if (wide > key.width + 0.5f || tall > key.height + 0.5f) {
    --high;
    // Each size tried is most often one not drawn before, whose glyphs
    // are loaded and hinted anew as the text is shaped: the dearest part
    // of a label's first frame. The search starts where the text would fit
    // if it scaled with the size; the size above that is tried first, so
    // that the layout left in the block is most often the one wanted.
    const float scale =
        std::min(wide > 0 ? (key.width + 0.5f) / wide : 1.0f, tall > 0 ? (key.height + 0.5f) / tall : 1.0f);
    const int guess = std::clamp(static_cast<int>(static_cast<float>(pixels) * scale), low, high);
    if (guess < high && fits(guess + 1)) {
      low = guess + 1;
    } else if (fits(guess)) {
      low = high = guess;
    } else {
      // Smaller: the size below the guess first (none below the smallest).
      high = std::max(low, guess - 1);
      if (high > low && !fits(high)) {
        --high;
      } else {
        low = high;
      }
    }
    while (low < high) {
      const int middle = low + (high - low + 1) / 2;
      if (fits(middle)) {
        low = middle;
      } else {
        high = middle - 1;
      }
    }
  }
  key.pixels = high;
  fit_ = key;
  return high;
}

std::optional<UiNode> Label::OwnNode() const {
  const UiRect* rect = GetObject().GetComponent<UiRect>();
  if (!rect) return std::nullopt;
  return rect->Node();
}

bool Label::SurelyOutOfView(const Render::DrawContext& context, const UiNode& node) const {
  if (text.empty() || fontSize <= 0 || node.canvasScale <= 0) return false;
  const Affine toScreen = TextToScreen(node);
  // Turned text could reach anywhere sideways; left as it comes.
  if (toScreen.b != 0 || toScreen.c != 0) return false;
  const int pixels =
      std::min(static_cast<int>(std::lround(fontSize * node.canvasScale)), Render::TextEngine::kMaxPixelSize);
  if (pixels < 1) return false;
  // Most labels stand on the screen: for those the rectangle tells.
  const Rect box = TextBox(node);
  constexpr float kAnyWidth = 1e9f;
  const auto visible = [&](float extra) {
    const Rect bounds =
        Render::TransformedBounds(toScreen, {box.x, box.y - extra, box.width, box.height + 2 * extra});
    return context.Visible({-kAnyWidth, bounds.y, 2 * kAnyWidth, bounds.height});
  };
  if (visible(0)) return false;
  // However it wraps, every line holds at least one character, and a
  // smaller size to fit has lines no further apart; so the lines lie within
  // this distance of the rectangle, above or below, whatever the alignment.
  size_t lines = 1;
  for (const char c : text) {
    const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (wrap ? starts : c == '\n') ++lines;
  }
  Render::TextEngine& engine = Render::TextEngine::Get();
  const float skip = std::fabs(static_cast<float>(engine.LineSkip(pixels, bold)) * lineSpacing) + 1;
  const float reach = static_cast<float>(lines) * skip + static_cast<float>(engine.LineHeight(pixels, bold));
  return !visible(reach);
}

void Label::DrawUi(Render::DrawContext& context, const UiNode& node) {
  if (color_.a <= 0) return;
  // Laying out text at a size not drawn before loads its glyphs, the
  // dearest step of a dialog's first frame; a dialog that slides in from
  // off the screen is laid out a few shapings a frame ahead of its labels
  // coming into view, and what is not yet laid out then is laid out as it
  // comes.
  if (SurelyOutOfView(context, node)) {
    if (context.MayLayOutAhead()) {
      const Render::TextEngine& engine = Render::TextEngine::Get();
      const uint64_t before = engine.Shaped();
      Layout(node);
      context.SpentAhead(engine.Shaped() - before);
    }
    return;
  }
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

float Label::DrawnFontSize() {
  const auto node = OwnNode();
  if (!node || !Layout(*node)) return fontSize;
  return static_cast<float>(block_.PixelSize()) / node->canvasScale;
}

std::optional<Rect> Label::DrawnTextRect() {
  const auto node = OwnNode();
  if (!node) return std::nullopt;
  const Render::TextLayout* layout = Layout(*node);
  if (!layout) return std::nullopt;
  const Affine toScreen = TextToScreen(*node);
  std::optional<Rect> bounds;
  for (const auto& placed : layout->Place(TextBox(*node), horizontalAlignment, verticalAlignment)) {
    if (placed.rect.width <= 0) continue;
    const Rect& r = placed.rect;
    for (const Vec2 corner :
         {Vec2{r.x, r.y}, Vec2{r.xMax(), r.y}, Vec2{r.x, r.yMax()}, Vec2{r.xMax(), r.yMax()}}) {
      const Vec3 p = toScreen.Apply({corner.x, corner.y, 0});
      if (!bounds) {
        bounds = Rect{p.x, p.y, 0, 0};
        continue;
      }
      const float x0 = std::min(bounds->x, p.x), y0 = std::min(bounds->y, p.y);
      const float x1 = std::max(bounds->xMax(), p.x), y1 = std::max(bounds->yMax(), p.y);
      bounds = Rect{x0, y0, x1 - x0, y1 - y0};
    }
  }
  return bounds;
}

float Label::PreferredWidth() {
  const auto node = OwnNode();
  if (!node) return 0;
  const Render::TextLayout* layout = Layout(*node);
  return layout ? static_cast<float>(layout->Width()) / node->canvasScale : 0;
}

}  // namespace Platform::Widgets
