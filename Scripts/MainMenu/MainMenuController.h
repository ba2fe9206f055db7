#pragma once

#include <memory>

#include "Platform/Core/Component.h"
#include "Platform/Core/Sequence.h"
#include "Scripts/Engine/Scenes/SceneController.h"
#include "Scripts/Engine/Scenes/SceneEntries.h"
#include "Scripts/Game/Level/LevelPackId.h"

namespace Engine {
class AudioController;
class GameEngine;
class TimedLocks;
}  // namespace Engine
namespace Engine::Ui {
class KeyboardFocus;
}
namespace Engine::UserConsent {
class UserConsent;
}

namespace MainMenu {

namespace Dialogs {
class AskForRateDialog;
class SettingsDialog;
}  // namespace Dialogs
namespace Modes {
class AboutPanel;
class Buttons;
}  // namespace Modes
class Logo;
class PanelSwitcher;

// The main menu's scene controller: its entrance and exit, the device's
// back key, and the settings dialog.
class MainMenuController : public Platform::Component,
                           public Engine::Scenes::SceneController,
                           public Engine::Scenes::MainMenuEntry {
 public:
  // Set when the scene is assembled.
  PanelSwitcher* panelSwitcher = nullptr;
  Modes::AboutPanel* aboutPanel = nullptr;
  Dialogs::SettingsDialog* settingsDialog = nullptr;
  Dialogs::AskForRateDialog* askForRateDialog = nullptr;
  Logo* logo = nullptr;
  Modes::Buttons* buttons = nullptr;
  // Optional: the keyboard's focus, which leaves with the menu.
  Engine::Ui::KeyboardFocus* keyboardFocus = nullptr;

  static MainMenuController* Get();

  void ShowScene(Engine::Scenes::SceneName prevScene) override;
  void HideScene(Engine::Scenes::SceneName nextScene,
                 std::shared_ptr<Engine::Scenes::HideSceneContext> context) override;
  void SetReturnFromLevelType(Game::Level::LevelPackId levelPackId) override {
    _returnFromLevelPackId = levelPackId;
  }
  Game::Level::LevelPackId GetReturnFromLevelPackId() const { return _returnFromLevelPackId; }
  void OnSettingsClick();
  void OnAboutCloseClick();
  // Considers the rating request, once consent allows advert requests.
  void AskForRateAndroid();

  // The entrance has ended and no exit has begun.
  bool IsShown() const { return _shown; }

 protected:
  void Awake() override;
  void RequireReferences(Platform::RequiredReferences& required) const override;
  void Start() override;
  void Update() override;

 private:
  void OnBackClick();
  Platform::Sequence ShowSequence(Engine::Scenes::SceneName prevScene);
  Platform::Sequence HideSequence(std::shared_ptr<Engine::Scenes::HideSceneContext> context);

  Engine::GameEngine* _gameEngine = nullptr;
  Engine::AudioController* _audioController = nullptr;
  Engine::TimedLocks* _timedLocks = nullptr;
  Engine::UserConsent::UserConsent* _userConsent = nullptr;
  bool _handledRateAsking = false;
  Game::Level::LevelPackId _returnFromLevelPackId = Game::Level::LevelPackId::Practice;
  bool _shown = false;
};

}  // namespace MainMenu
