#pragma once

#include "Platform/Core/Math.h"

namespace Engine::Colors {

// Bars of the guess distribution: the row of the last game, and the rest.
struct StatisticsColors {
  Platform::Color barLast;
  Platform::Color bar;
};

}  // namespace Engine::Colors
