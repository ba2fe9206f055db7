#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Scripts/Game/PixelFont/PixelPosition.h"

namespace Game::PixelFont {

// The glyph of every letter as its lit pixels on the 5 by 7 letter grid.
// One line per letter: "A#1,0;2,0;3,0;...". A letter defined twice keeps its
// later line.
class PixelFont {
 public:
  static constexpr const char* ResourceName = "PixelFont\\pixelfont";

  // Reads the shipped font. Throws std::runtime_error for a missing or
  // malformed file; the font is left as it was in that case.
  void Load();
  // Same as Load, from the given text (used by tests and tools).
  void LoadFromText(std::string_view text);

  // The letter's lit pixels in file order. The list is shared: it stays valid
  // and unchanged until the font is loaded again. Throws std::out_of_range
  // naming the letter when it has no glyph.
  const std::vector<PixelPosition>& GetPixelsPositions(const std::string& letter) const;

  size_t GlyphCount() const { return _glyphs.size(); }

 private:
  std::unordered_map<std::string, std::vector<PixelPosition>> _glyphs;
};

}  // namespace Game::PixelFont
