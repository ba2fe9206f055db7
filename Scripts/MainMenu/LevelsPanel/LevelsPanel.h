#pragma once

#include <vector>

#include "Platform/Core/Component.h"
#include "Scripts/Game/Level/LevelPackId.h"

namespace Platform::Widgets {
class Button;
}
namespace Engine {
class AudioController;
class GameEngine;
class TimedLocks;
}  // namespace Engine
namespace Game::Results {
class ResultsManager;
}
namespace MainMenu {
class PanelSwitcher;
class UiRectSlider;
}  // namespace MainMenu

namespace MainMenu::LevelsPanel {

class LevelsButton;

// The packs played in order: practice and the numbered packs. A press
// starts the pack's next level; there is no choice of level.
class LevelsPanel : public Platform::Component {
 public:
  PanelSwitcher* panelSwitcher = nullptr;
  Platform::Widgets::Button* backButton = nullptr;

  void Show();
  void Hide();
  UiRectSlider& GetUiRectSlider() { return *_uiRectSlider; }
  void OnBackClick();
  void ButtonClicked(Game::Level::LevelPackId levelPackId);

  // The level a press on the pack's button starts: the count of ended
  // levels plus one; after the last, the last again, or the first of the
  // practice pack.
  static int NextLevel(Game::Level::LevelPackId levelPackId, const Game::Results::ResultsManager& results);

 protected:
  void Awake() override;
  void RequireReferences(Platform::RequiredReferences& required) const override;

 private:
  void UpdateButtons();

  Engine::GameEngine* _gameEngine = nullptr;
  Engine::TimedLocks* _timedLocks = nullptr;
  Engine::AudioController* _audioController = nullptr;
  UiRectSlider* _uiRectSlider = nullptr;
  Game::Results::ResultsManager* _resultsManager = nullptr;
  std::vector<LevelsButton*> _buttons;
};

}  // namespace MainMenu::LevelsPanel
