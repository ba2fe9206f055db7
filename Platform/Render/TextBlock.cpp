/*
 * Keeps the last layout with the inputs it was built from, and rebuilds it when one of them or the
 * engine's generation differs. Only one layout is kept, so a rebuild replaces what an earlier
 * returned reference shows.
 */
#include "Platform/Render/TextBlock.h"

#include <cmath>

#include "Platform/Render/TextEngine.h"

namespace Platform::Render {

const TextLayout& TextBlock::Get(const std::string& text, int pixelSize, bool bold,
                                 std::optional<int> wrapWidth, float lineSpacing) {
  TextEngine& engine = TextEngine::Get();
  if (valid_ && generation_ == engine.Generation() && text == text_ && pixelSize == pixelSize_ &&
      bold == bold_ && wrapWidth == wrap_ && lineSpacing == lineSpacing_) {
    return layout_;
  }
  // A line skip of 20 with a spacing of 1.25 gives 25 pixels.
  const int skip = static_cast<int>(std::lround(engine.LineSkip(pixelSize, bold) * lineSpacing));
  const int height = engine.LineHeight(pixelSize, bold);
  layout_ = TextLayout::Build(
      MarkupText::Parse(text),
      [&engine, pixelSize, bold](std::string_view s) { return engine.MeasureWidth(s, pixelSize, bold); },
      skip, height, wrapWidth);
  engine.CountLayout();
  // The inputs are stored after the build, so one that throws leaves the earlier layout matched
  // with its own inputs.
  valid_ = true;
  generation_ = engine.Generation();
  text_ = text;
  pixelSize_ = pixelSize;
  bold_ = bold;
  wrap_ = wrapWidth;
  lineSpacing_ = lineSpacing;
  return layout_;
}

uint64_t TextBlock::Built() { return TextEngine::Get().LayoutsBuilt(); }

}  // namespace Platform::Render
