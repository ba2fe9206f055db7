#pragma once

#include <cstdint>

namespace Game::PixelFont {

// A lit pixel of a glyph: x counts columns from the left edge, y lines from
// the top edge, both from 0.
struct PixelPosition {
  int32_t x = 0;
  int32_t y = 0;

  friend bool operator==(const PixelPosition&, const PixelPosition&) = default;
};

}  // namespace Game::PixelFont
