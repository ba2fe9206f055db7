/*
 * Drives the home panel: it keeps the countdown fresh, answers the buttons, and slides its two
 * button groups aside for the about page. Play and daily are passed on to the PanelSwitcher, which
 * moves the whole panel, whereas the about page moves only the groups, so the switcher's current
 * panel does not change. Each handler first takes a timed lock, then plays the click if there is
 * an audio controller, then acts.
 */
#include "Scripts/MainMenu/Modes/ModesPanel.h"

#include "Platform/Widgets/Label.h"
#include "Scripts/Engine/AudioController.h"
#include "Scripts/Engine/GameEngine.h"
#include "Scripts/Engine/TimedLocks.h"
#include "Scripts/Game/Level/LevelTimer.h"
#include "Scripts/MainMenu/Modes/AboutPanel.h"
#include "Scripts/MainMenu/Modes/Buttons.h"
#include "Scripts/MainMenu/Modes/ModesButtons.h"
#include "Scripts/MainMenu/PanelSwitcher.h"
#include "Scripts/MainMenu/UiRectSlider.h"
#include "Scripts/MainMenu/Wiring.h"

namespace MainMenu::Modes {

using Platform::Ease;

void ModesPanel::Awake() {
  _gameEngine = &Found(Engine::GameEngine::Get(), "GameEngine");
  _timedLocks = &Found(Engine::TimedLocks::Get(), "TimedLocks");
  _levelTimer = &Found(Game::Level::LevelTimer::Get(), "LevelTimer");
  _audioController = Engine::AudioController::Get();
  _uiRectSlider = &Wired(GetComponent<UiRectSlider>(), *this, "UiRectSlider");
}

// Fills the text at once rather than leaving it until the tenth frame.
void ModesPanel::Start() { RefreshCountdown(); }

void ModesPanel::Update() {
  // Nine calls out of ten stop here, so the countdown is refreshed every tenth frame.
  if (++_tick < 10) return;
  _tick = 0;
  RefreshCountdown();
}

void ModesPanel::RefreshCountdown() {
  // The timer is brought up to date before its text is read.
  _levelTimer->UpdateTime();
  nextPuzzlesText->SetText(_levelTimer->GetTimeToNextLevel());
}

void ModesPanel::Show() {
  GetObject().SetActive(true);
  modesButtons->GetObject().SetActive(true);
  buttons->Show();
}

void ModesPanel::Hide() { GetObject().SetActive(false); }

void ModesPanel::ShowOnGameStart() {
  Show();
  // Each group is first put one slide distance away and then slid back by the same distance, so it
  // ends at its resting place.
  modesButtons->GetUiRectSlider().MoveRight();
  modesButtons->GetUiRectSlider().SlideLeft(0.5f, Ease::InOutSine);
  buttons->GetUiRectSlider().MoveDown();
  buttons->GetUiRectSlider().SlideUp(0.5f, Ease::InOutSine);
}

void ModesPanel::OnPlayClick() {
  // The lock's name is shared with the other buttons here and with the controller's settings
  // button, so after one of them acts the rest are refused too for half a second, as long as a
  // slide takes.
  if (!_timedLocks->CanLock("button_click", 0.5f)) return;
  if (_audioController) _audioController->PlayClickUi();
  panelSwitcher->SwitchToLevelsPanel();
}

void ModesPanel::OnDailyClick() {
  if (!_timedLocks->CanLock("button_click", 0.5f)) return;
  if (_audioController) _audioController->PlayClickUi();
  panelSwitcher->SwitchToDailyPanel();
}

void ModesPanel::OnHelpClick() {
  if (!_timedLocks->CanLock("button_click", 0.5f)) return;
  if (_audioController) _audioController->PlayClickUi();
  if (showHelp) showHelp();
}

void ModesPanel::OnAboutClick() {
  if (!_timedLocks->CanLock("button_click", 0.5f)) return;
  if (_audioController) _audioController->PlayClickUi();
  // The groups leave to the left while the page follows from the right, starting one distance out
  // and ending at rest.
  buttons->GetUiRectSlider().SlideLeft(0.5f, Ease::InOutSine);
  modesButtons->GetUiRectSlider().SlideLeft(0.5f, Ease::InOutSine);
  aboutPanel->Show();
  aboutPanel->GetUiRectSlider().MoveRight();
  aboutPanel->GetUiRectSlider().SlideLeft(0.5f, Ease::InOutSine);
}

// Call this only while the about page is open: the slides are relative and would otherwise push
// the resting groups off to the right.
void ModesPanel::OnAboutCloseClick() {
  // A second close while the first is still sliding out would slide every
  // group a second width to the right, off the screen.
  if (aboutPanel->IsClosing()) return;
  // A lock separate from the one that opening takes, so the page can be closed within half a
  // second of being opened; the overlapping slides add up and cancel out.
  if (!_timedLocks->CanLock("about_close", 0.5f)) return;
  if (_audioController) _audioController->PlayClickUi();
  buttons->GetUiRectSlider().SlideRight(0.5f, Ease::InOutSine);
  modesButtons->GetUiRectSlider().SlideRight(0.5f, Ease::InOutSine);
  aboutPanel->GetUiRectSlider().SlideRight(0.5f, Ease::InOutSine);
  // Matches the 0.5 seconds of the slides, so the page stays visible until it has left. From here
  // on IsClosing holds.
  aboutPanel->HideAfter(0.5);
}

void ModesPanel::RequireReferences(Platform::RequiredReferences& required) const {
  required.Require("panelSwitcher", panelSwitcher);
  required.Require("modesButtons", modesButtons);
  required.Require("buttons", buttons);
  required.Require("aboutPanel", aboutPanel);
  required.Require("nextPuzzlesText", nextPuzzlesText);
}

}  // namespace MainMenu::Modes
