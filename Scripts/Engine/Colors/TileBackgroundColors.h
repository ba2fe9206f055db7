#pragma once

#include "Platform/Core/Math.h"

namespace Engine::Colors {

// Backgrounds of letter tiles in the help pages and the share preview.
struct TileBackgroundColors {
  Platform::Color emptyCell;
  Platform::Color normal;
  Platform::Color wrong;
  Platform::Color elsewhere;
  Platform::Color correct;
};

}  // namespace Engine::Colors
