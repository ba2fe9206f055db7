#pragma once

#include <cstdint>

namespace Game::Pixels {

// The display state of one pixel of a guessed letter.
enum class PixelStatus : int32_t {
  Normal = 0,         // typed, not yet checked
  NormalChecked = 1,  // its row is being checked, result not yet shown
  Unknown = 2,        // outside what this attempt reveals
  Unmatched = 3,      // revealed, not lit in the solution letter
  Matched = 4,        // revealed, lit in the solution letter too
  Solved = 5,         // the cell holds the right letter
};

}  // namespace Game::Pixels
