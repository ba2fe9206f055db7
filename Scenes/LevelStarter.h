#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Runtime.h"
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

// Opens the game scene on a level and starts it, until the application
// root switches scenes itself.
class LevelStarter : public Platform::Component {
 public:
  LevelChoice choice;

 protected:
  void Start() override;

 private:
  Platform::Sequence OpenGame();
};

}  // namespace Scenes
