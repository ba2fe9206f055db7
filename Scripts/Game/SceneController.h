#pragma once

#include <memory>
#include <string>

#include "Platform/Core/Component.h"
#include "Platform/Core/Sequence.h"
#include "Scripts/Engine/Scenes/SceneController.h"
#include "Scripts/Game/Level/LevelPackId.h"

namespace Platform::Widgets {
class UiRect;
}
namespace Game::Board {
class Board;
}
namespace Game::Keyboard {
class Keyboard;
}
namespace Engine {
class GameEngine;
}
namespace Engine::Ad {
class InterstitialAdDisplayer;
}
namespace Game::Statistics {
class StatisticsPanel;
}

namespace Game {

class BottomBar;
class GameController;
class ScreenPositioner;
class TopHeader;
class WaitIndicator;

// The game screen's side of the scene switch: brings board, keyboard and
// header in when the scene is shown, sends them out when the menu comes,
// and runs the way back to the menu.
class SceneController : public Platform::Component, public Engine::Scenes::SceneController {
 public:
  // Set when the scene is assembled.
  GameController* gameController = nullptr;
  Platform::Object* canvas = nullptr;
  TopHeader* topHeader = nullptr;
  Game::Board::Board* board = nullptr;
  Game::Keyboard::Keyboard* keyboard = nullptr;
  ScreenPositioner* screenPositioner = nullptr;
  WaitIndicator* waitIndicator = nullptr;
  BottomBar* bottomBar = nullptr;
  Game::Statistics::StatisticsPanel* statisticsPanel = nullptr;

  // The controller of the asker's own game scene.
  static SceneController* Get(const Platform::Object& asker);
  static SceneController* Get();

  void ShowScene(Engine::Scenes::SceneName prevScene) override;
  void HideScene(Engine::Scenes::SceneName nextScene,
                 std::shared_ptr<Engine::Scenes::HideSceneContext> context) override;
  void ExitToMainMenu(Game::Level::LevelPackId returnFromLevelPackId);

  // The entrance has ended and the puzzle is ready for the player.
  bool IsSceneReady() const { return _sceneReady; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  Platform::Sequence ShowSequence();
  Platform::Sequence HideSequence(std::shared_ptr<Engine::Scenes::HideSceneContext> context);
  Platform::Sequence ExitSequence(Game::Level::LevelPackId returnFromLevelPackId);
  Platform::Sequence AdvertStep(std::string place);

  Engine::GameEngine* _gameEngine = nullptr;
  Engine::Ad::InterstitialAdDisplayer* _interstitialAdDisplayer = nullptr;
  bool _fastSceneHide = false;
  bool _sceneReady = false;
};

}  // namespace Game
