#pragma once

#include <functional>

#include "Platform/Core/Component.h"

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
namespace MainMenu {
class PanelSwitcher;
class UiRectSlider;
}  // namespace MainMenu

namespace MainMenu::Modes {

class AboutPanel;
class Buttons;
class ModesButtons;

// The menu's home panel: play and daily, help, about, and the countdown to
// the next daily puzzles.
class ModesPanel : public Platform::Component {
 public:
  PanelSwitcher* panelSwitcher = nullptr;
  ModesButtons* modesButtons = nullptr;
  Buttons* buttons = nullptr;
  AboutPanel* aboutPanel = nullptr;
  // Opens the help pages at their first page for the normal reveal mode.
  std::function<void()> showHelp;
  Platform::Widgets::Label* nextPuzzlesText = nullptr;

  void Show();
  void Hide();
  void ShowOnGameStart();
  void OnPlayClick();
  void OnDailyClick();
  void OnHelpClick();
  void OnAboutClick();
  void OnAboutCloseClick();
  UiRectSlider& GetUiRectSlider() { return *_uiRectSlider; }

 protected:
  void Awake() override;
  void RequireReferences(Platform::RequiredReferences& required) const override;
  void Start() override;
  void Update() override;

 private:
  void RefreshCountdown();

  Engine::GameEngine* _gameEngine = nullptr;
  Engine::TimedLocks* _timedLocks = nullptr;
  Game::Level::LevelTimer* _levelTimer = nullptr;
  Engine::AudioController* _audioController = nullptr;
  UiRectSlider* _uiRectSlider = nullptr;
  int _tick = 0;
};

}  // namespace MainMenu::Modes
