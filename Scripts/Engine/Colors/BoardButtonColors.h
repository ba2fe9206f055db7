#pragma once

#include "Platform/Core/Math.h"

namespace Engine::Colors {

// Buttons on the game screen, enabled and disabled.
struct BoardButtonColors {
  Platform::Color enabledBackground;
  Platform::Color enabledLabel;
  Platform::Color disabledBackground;
  Platform::Color disabledLabel;
};

}  // namespace Engine::Colors
