#pragma once

#include "Platform/Core/Component.h"
#include "Scripts/Engine/AskForRateManager.h"
#include "Scripts/Engine/PrefsManager.h"
#include "Scripts/Game/Level/LevelPackId.h"

namespace Engine::Scenes {
class ScenesManager;
}
namespace StatsClient {
class StatsSender;
}

namespace Engine {

// The application root on the start-up scene: counts the run, opens the
// first scene, and starts the switches between the main menu and the game.
class GameEngine : public Platform::Component {
 public:
  Engine::PrefsManager PrefsManager;
  Engine::AskForRateManager AskForRateManager{PrefsManager};
  // Set when the start-up scene is assembled.
  Engine::Scenes::ScenesManager* scenesManager = nullptr;
  // A dialog or an advert covers the screen: the game ignores its input.
  bool GamePlayBlocked = false;
  // The help panel has been shown in this run.
  bool shownHelp = false;

  static GameEngine* Get();

  void OpenMainMenu();
  // The menu reopens on the panel of the pack the player leaves.
  void OpenMainMenu(Game::Level::LevelPackId returnFromLevelPackId);
  void StartGame(Game::Level::LevelPackId levelPackId, int levelNumber);

  bool PreparedFirstScene() const { return _preparedFirstScene; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void PrepareFirstScene();

  StatsClient::StatsSender* _statsSender = nullptr;
  bool _preparedFirstScene = false;
};

}  // namespace Engine
