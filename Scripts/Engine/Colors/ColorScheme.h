#pragma once

#include "Scripts/Engine/Colors/BoardButtonColors.h"
#include "Scripts/Engine/Colors/LevelButtonColors.h"
#include "Scripts/Engine/Colors/PixelStatusColors.h"
#include "Scripts/Engine/Colors/StatisticsColors.h"
#include "Scripts/Engine/Colors/TileBackgroundColors.h"

namespace Engine::Colors {

// Every colour a screen takes from the scheme. pixelStatus and
// checkedColor (the background of a checked cell) are what the game screen
// paints the answer with; they are what the high-contrast scheme changes.
struct ColorScheme {
  LevelButtonColors levelButton;
  BoardButtonColors boardButton;
  TileBackgroundColors tileBackground;
  StatisticsColors statistics;
  PixelStatusColors pixelStatus;
  Platform::Color checkedColor;
};

}  // namespace Engine::Colors
