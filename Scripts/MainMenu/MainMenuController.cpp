/*
 * Runs the menu scene from entrance to exit. ShowScene and HideScene each start a timed sequence
 * that moves the logo first and then hands the panels to the PanelSwitcher, while the exit reports
 * its progress through the shared context. In between, each frame considers the rating request and
 * looks for the back key. The pack id given to SetReturnFromLevelType must be in place before a
 * return to the menu, because the entrance picks the panel from it.
 */
#include "Scripts/MainMenu/MainMenuController.h"

#include "Platform/Core/Runtime.h"
#include "Scripts/Engine/AudioController.h"
#include "Scripts/Engine/GameEngine.h"
#include "Scripts/Engine/TimedLocks.h"
#include "Scripts/Engine/Ui/KeyboardFocus.h"
#include "Scripts/Engine/UserConsent/UserConsent.h"
#include "Scripts/MainMenu/Dialogs/AskForRateDialog.h"
#include "Scripts/MainMenu/Dialogs/SettingsDialog.h"
#include "Scripts/MainMenu/Logo.h"
#include "Scripts/MainMenu/Modes/AboutPanel.h"
#include "Scripts/MainMenu/Modes/ModesPanel.h"
#include "Scripts/MainMenu/PanelSwitcher.h"
#include "Scripts/MainMenu/Wiring.h"

namespace MainMenu {

using Engine::Scenes::HideSceneContext;
using Engine::Scenes::SceneName;

MainMenuController* MainMenuController::Get() {
  return Platform::Object::FindComponent<MainMenuController>("MainMenuController");
}

void MainMenuController::Awake() {
  _gameEngine = Engine::GameEngine::Get();
  _audioController = Engine::AudioController::Get();
  _timedLocks = &Found(Engine::TimedLocks::Get(), "TimedLocks");
  _userConsent = &Found(Engine::UserConsent::UserConsent::Get(), "UserConsent");
}

void MainMenuController::Start() {
  // Nothing of the menu is on screen until the switch shows it.
  logo->Hide();
  panelSwitcher->HidePanels();
}

void MainMenuController::Update() {
  AskForRateAndroid();
  // Held, as the device's back key is tested; the lock lets a held key act
  // twice a second. A tap shorter than a frame (a desktop's Escape) is down
  // and up again before the frame looks, so it counts as well.
  const Platform::Input& input = GetRuntime().GetInput();
  if (input.KeyHeld(Platform::Key::Escape) || input.KeyDown(Platform::Key::Escape)) OnBackClick();
}

void MainMenuController::AskForRateAndroid() {
  // Waits frame after frame until advert requests are allowed, then decides once. The flag is set
  // even when the dialog is not shown, so this controller does not consider it again.
  if (_handledRateAsking || !_userConsent->canRequestAds) return;
  if (_gameEngine->AskForRateManager.CanAskForRate()) askForRateDialog->Show();
  _handledRateAsking = true;
  _gameEngine->AskForRateManager.DontAskAgainInThisSession();
}

void MainMenuController::OnBackClick() {
  // The lock is taken even when nothing is open to close.
  if (!_timedLocks->CanLock("back", 0.5f)) return;
  // A page already sliding out still counts as visible; the modes panel ignores that second close.
  if (aboutPanel->IsVisible()) OnAboutCloseClick();
  if (settingsDialog->visible) settingsDialog->Close();
}

void MainMenuController::OnAboutCloseClick() { panelSwitcher->modesPanel->OnAboutCloseClick(); }

void MainMenuController::OnSettingsClick() {
  if (!_timedLocks->CanLock("button_click", 0.5f)) return;
  if (_audioController) _audioController->PlayClickUi();
  settingsDialog->Show(true);
}

void MainMenuController::ShowScene(SceneName prevScene) { StartSequence(ShowSequence(prevScene)); }

void MainMenuController::HideScene(SceneName, std::shared_ptr<HideSceneContext> context) {
  _shown = false;
  // The keys belong to the game from now on.
  if (keyboardFocus) keyboardFocus->SetEnabled(false);
  StartSequence(HideSequence(std::move(context)));
}

Platform::Sequence MainMenuController::ShowSequence(SceneName prevScene) {
  logo->Show();
  // No previous scene means the game has just started: the logo plays alone for 1.5 seconds before
  // the home panel comes in. A return skips that wait and opens the list the player left from.
  if (prevScene == SceneName::None) {
    logo->StartupAnimation();
    co_await Platform::Wait::Seconds(1.5);
    panelSwitcher->ShowOnGameStart();
  } else {
    logo->SlideFromTop(true);
    panelSwitcher->ShowOnReturnToMainMenu(_returnFromLevelPackId);
  }
  co_await Platform::Wait::NextFrame();
  _shown = true;
}

// The context is held by value, so it outlives both waits.
Platform::Sequence MainMenuController::HideSequence(std::shared_ptr<HideSceneContext> context) {
  logo->SlideToTop();
  co_await Platform::Wait::Seconds(0.15);
  panelSwitcher->HideScene();
  // The next scene may appear while this one's panel is still sliding. Unloading waits another 0.5
  // seconds, the length of the slide in PanelSwitcher::HideScene, so it is allowed about 0.65
  // seconds after the start; change the two durations together.
  context->CanShowNextScene = true;
  co_await Platform::Wait::Seconds(0.5);
  context->CanUnloadScene = true;
}

// The keyboard focus is left out because it is optional, and HideScene tests it before use.
void MainMenuController::RequireReferences(Platform::RequiredReferences& required) const {
  required.Require("panelSwitcher", panelSwitcher);
  required.Require("aboutPanel", aboutPanel);
  required.Require("settingsDialog", settingsDialog);
  required.Require("askForRateDialog", askForRateDialog);
  required.Require("logo", logo);
  required.Require("buttons", buttons);
}

}  // namespace MainMenu
