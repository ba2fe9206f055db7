#pragma once

#include <vector>

#include "Platform/Core/Component.h"
#include "Scripts/Game/Level/LevelPackId.h"

namespace Platform::Widgets {
class Label;
}
namespace Engine {
class AudioController;
class GameEngine;
class TimedLocks;
}  // namespace Engine
namespace Game::Level {
class LevelTimer;
}
namespace Game::Results {
class ResultsManager;
}
namespace MainMenu {
class PanelSwitcher;
class UiRectSlider;
}  // namespace MainMenu

namespace MainMenu::DailyPanel {

class DailyPuzzlesButton;

// Today's puzzle of each daily pack, and the countdown to the next ones.
class DailyPanel : public Platform::Component {
 public:
  PanelSwitcher* panelSwitcher = nullptr;
  Platform::Widgets::Label* nextPuzzlesText = nullptr;
  // Says when the first puzzles come while the clock is before them;
  // empty otherwise. Optional.
  Platform::Widgets::Label* firstPuzzlesText = nullptr;
  // The caption over the countdown; it and the countdown are hidden while
  // no puzzle came yet (there is no "next" one to count down to). Optional.
  Platform::Widgets::Label* nextPuzzlesCaption = nullptr;

  void Show();
  void Hide();
  UiRectSlider& GetUiRectSlider() { return *_uiRectSlider; }
  void OnBackClick();
  void ButtonClicked(Game::Level::LevelPackId levelPackId);

  int GetDailyLevel() const { return _dailyLevel; }

 protected:
  void Awake() override;
  void RequireReferences(Platform::RequiredReferences& required) const override;
  void Update() override;

 private:
  void UpdateDailyLevel(bool force);
  void UpdateButtons();

  Engine::GameEngine* _gameEngine = nullptr;
  Engine::TimedLocks* _timedLocks = nullptr;
  Game::Level::LevelTimer* _levelTimer = nullptr;
  Engine::AudioController* _audioController = nullptr;
  UiRectSlider* _uiRectSlider = nullptr;
  Game::Results::ResultsManager* _resultsManager = nullptr;
  std::vector<DailyPuzzlesButton*> _buttons;
  int _tick = 0;
  int _dailyLevel = 0;
};

}  // namespace MainMenu::DailyPanel
