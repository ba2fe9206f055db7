#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Render/TextLayout.h"

namespace Platform::Render {

// The laid-out lines of one text element, kept until its text, size,
// wrapping or the fonts change: measuring every frame would cost more than
// drawing.
class TextBlock {
 public:
  const TextLayout& Get(const std::string& text, int pixelSize, bool bold, std::optional<int> wrapWidth,
                        float lineSpacing);
  int PixelSize() const { return pixelSize_; }
  // Layouts built so far by every block of the current runtime; for tests
  // of what is laid out.
  static uint64_t Built();
  bool Bold() const { return bold_; }

 private:
  bool valid_ = false;
  unsigned generation_ = 0;
  std::string text_;
  int pixelSize_ = 0;
  bool bold_ = false;
  std::optional<int> wrap_;
  float lineSpacing_ = 1;
  TextLayout layout_;
};

}  // namespace Platform::Render
