#pragma once

#include "Platform/Core/Component.h"
#include "Scripts/Game/Level/LevelPackId.h"

namespace Platform::Widgets {
class Label;
class UiRect;
}  // namespace Platform::Widgets
namespace Engine {
class AudioController;
class GameEngine;
}  // namespace Engine
namespace Game::Results {
class ResultsManager;
}

namespace Game {

class GameController;

// Takes the keyboard's place when a game is over and offers what comes
// next: the next puzzle, another try, the help pages, or the way back.
class BottomBar : public Platform::Component {
 public:
  // Set when the scene is assembled.
  GameController* gameController = nullptr;
  Platform::Object* backButton = nullptr;
  Platform::Object* helpButton = nullptr;
  Platform::Object* retryPuzzleButton = nullptr;
  Platform::Object* nextPuzzleButton = nullptr;
  // Over the buttons after a lost practice level: that it was lost, and
  // the word, as the statistics panel shows them for the other packs.
  Platform::Widgets::Label* lostLabel = nullptr;

  void Show(Game::Level::LevelPackId levelPackId, int levelNumber);
  void Hide();
  void OnHelpClick();
  void OnBackClick();
  void OnRetryPuzzleClick();
  void OnNextPuzzleClick();
  // The Return key: the first shown of next, retry and back, as its tap.
  void OnDefaultAction();

 protected:
  void Awake() override;
  void Update() override;

 private:
  // A button of the bar was taken already and its way is under way.
  bool Answered() const;

  Engine::AudioController* _audioController = nullptr;
  Engine::GameEngine* _gameEngine = nullptr;
  Game::Results::ResultsManager* _resultsManager = nullptr;
  Platform::Widgets::UiRect* _uiRect = nullptr;
};

}  // namespace Game
