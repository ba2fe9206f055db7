#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/Scene.h"
#include "Scripts/Game/Level/LevelPackId.h"

namespace Scenes {

// The level to open: a pack identifier ("normal1", "daily5-plus") and a
// level number within the pack.
struct LevelChoice {
  Game::Level::LevelPackId pack = Game::Level::LevelPackId::Practice;
  int level = 1;
};

// Reads "--start PACK LEVEL". nullopt with a message for a pack that does
// not exist or a level outside the pack.
std::optional<LevelChoice> ParseLevelChoice(const std::vector<std::string>& values, std::string* error);

// Builds the game scene beside the start-up scene, before the first frame,
// and hands it the level; the first frame then shows it directly.
void OpenGameWith(Platform::Scene& startupScene, const LevelChoice& choice);

}  // namespace Scenes
