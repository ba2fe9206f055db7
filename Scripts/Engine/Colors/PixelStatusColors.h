#pragma once

#include "Platform/Core/Math.h"

namespace Engine::Colors {

// The colour of a glyph pixel for each of its statuses. normal is a typed,
// unchecked letter; normalChecked the moment of the check; the last four
// are what the player reads the answer from, so they must stay apart from
// each other and from the checked cell's background.
struct PixelStatusColors {
  Platform::Color normal;
  Platform::Color normalChecked;
  Platform::Color unknown;
  Platform::Color unmatched;
  Platform::Color matched;
  Platform::Color solved;
};

}  // namespace Engine::Colors
