#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Platform/Core/Component.h"
#include "Scripts/Game/PixelFont/PixelPosition.h"

namespace Game::PixelFont {

// The glyph of every letter as its lit pixels on the 5 by 7 letter grid.
// One line per letter: "A#1,0;2,0;3,0;...". A letter defined twice keeps its
// later line.
// One per game screen, on the object "PixelFont"; it loads when created.
class PixelFont : public Platform::Component {
 public:
  static PixelFont* Get();
  // The one of the asker's own scene, else the first of any: the menu and
  // the game screen each have one, both loaded during a switch, and a
  // reader must not keep the one of the scene that goes.
  static PixelFont* Get(const Platform::Object& asker);

  static constexpr const char* ResourceName = "PixelFont\\pixelfont";
  // The letter grid every pixel lies on.
  static constexpr int32_t GridColumns = 5;
  static constexpr int32_t GridLines = 7;

  struct Glyph {
    std::string letter;
    std::vector<PixelPosition> pixels;
  };
  // One line of the font. Throws std::runtime_error saying what is wrong
  // with it, a pixel outside the grid included.
  static Glyph ParseLine(std::string_view line);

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

 protected:
  void Awake() override { Load(); }

 private:
  std::unordered_map<std::string, std::vector<PixelPosition>> _glyphs;
};

}  // namespace Game::PixelFont
