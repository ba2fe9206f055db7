#pragma once

#include "Platform/Core/Math.h"

namespace Engine::Colors {

// A level's button in the levels panel, by the level's outcome.
struct LevelButtonColors {
  Platform::Color unfinished;
  Platform::Color finished;
  Platform::Color lost;
  Platform::Color locked;
};

}  // namespace Engine::Colors
