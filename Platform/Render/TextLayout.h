#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Render/TextAlignment.h"
#include "Platform/Render/TextMarkup.h"

namespace Platform::Render {

// Marked-up text broken into lines, in pixels of one font size. Measuring
// is passed in, so that the line breaking can be checked without a font.
class TextLayout {
 public:
  using Measure = std::function<int(std::string_view)>;

  struct Run {
    std::string text;
    int x = 0;  // from the line's left edge
    int width = 0;
    int link = -1;
  };
  struct Line {
    std::vector<Run> runs;
    int width = 0;
  };
  // A run placed in a box: x, y of its lower-left corner, y upwards.
  struct PlacedRun {
    const Run* run;
    Rect rect;
  };

  // Greedy word wrap: words move to the next line when the line would grow
  // wider than wrapWidth; a word wider than a whole line is broken between
  // characters. Spaces at a break are dropped; "\n" always breaks.
  static TextLayout Build(const MarkupText& text, const Measure& measure, int lineSkip, int lineHeight,
                          std::optional<int> wrapWidth);

  const std::vector<Line>& Lines() const { return lines_; }
  const std::vector<std::string>& Links() const { return links_; }
  int Width() const;
  int Height() const;

  // The runs aligned in a box (lower-left origin, y upwards), top line first.
  std::vector<PlacedRun> Place(Rect box, HorizontalAlignment h, VerticalAlignment v) const;
  // The name of the link whose run contains the point, if any.
  std::optional<std::string> LinkAt(Vec2 point, Rect box, HorizontalAlignment h, VerticalAlignment v) const;

 private:
  std::vector<Line> lines_;
  std::vector<std::string> links_;
  int lineSkip_ = 0;
  int lineHeight_ = 0;
};

}  // namespace Platform::Render
