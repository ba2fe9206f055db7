/*
 * Keeps the daily buttons and the countdown in step with the level timer while the panel is open.
 * Show forces a full refresh, and Update polls the timer and refreshes the buttons only when the
 * level number changes. The number kept in _dailyLevel then decides what a press starts; below 1
 * it means that nothing can be played yet.
 */
#include "Scripts/MainMenu/DailyPanel/DailyPanel.h"

#include "Platform/Widgets/Label.h"
#include "Scripts/Engine/AudioController.h"
#include "Scripts/Engine/GameEngine.h"
#include "Scripts/Engine/TimedLocks.h"
#include "Scripts/Game/Level/LevelTimer.h"
#include "Scripts/Game/Results/ResultsManager.h"
#include "Scripts/MainMenu/DailyPanel/DailyPuzzlesButton.h"
#include "Scripts/MainMenu/PanelSwitcher.h"
#include "Scripts/MainMenu/UiRectSlider.h"
#include "Scripts/MainMenu/Wiring.h"

namespace MainMenu::DailyPanel {

void DailyPanel::Awake() {
  _gameEngine = &Found(Engine::GameEngine::Get(), "GameEngine");
  _timedLocks = &Found(Engine::TimedLocks::Get(), "TimedLocks");
  _levelTimer = &Found(Game::Level::LevelTimer::Get(), "LevelTimer");
  _audioController = Engine::AudioController::Get();
  _resultsManager = &Found(Game::Results::ResultsManager::Get(), "ResultsManager");
  _uiRectSlider = &Wired(GetComponent<UiRectSlider>(), *this, "UiRectSlider");
  GetObject().GetComponentsInChildren(_buttons);
}

void DailyPanel::Show() {
  GetObject().SetActive(true);
  UpdateDailyLevel(true);
}

void DailyPanel::Hide() { GetObject().SetActive(false); }

void DailyPanel::Update() {
  // Nine updates out of ten return here, so the timer and the countdown text are refreshed on
  // every tenth.
  if (++_tick < 10) return;
  _tick = 0;
  UpdateDailyLevel(false);
}

void DailyPanel::UpdateDailyLevel(bool force) {
  _levelTimer->UpdateTime();
  nextPuzzlesText->SetText(_levelTimer->GetTimeToNextLevel());
  const int level = _levelTimer->GetCurrentLevel();
  // Show passes force because results can change while the level number stays the same, for
  // example after today's puzzle was played.
  if (level != _dailyLevel || force) {
    _dailyLevel = level;
    UpdateButtons();
  }
}

void DailyPanel::UpdateButtons() {
  const bool available = _dailyLevel >= 1;
  for (DailyPuzzlesButton* button : _buttons) {
    button->SetAvailable(available);
    // SetAvailable(false) has already cleared the button's result, so no result is looked up for a
    // level below 1.
    if (available) button->SetResult(_resultsManager->GetResult(button->levelPackId, _dailyLevel));
  }
  if (firstPuzzlesText) {
    firstPuzzlesText->SetText(available ? ""
                                        : "The first puzzles arrive on " + _levelTimer->FirstLevelDateText());
  }
  nextPuzzlesText->GetObject().SetActive(available);
  if (nextPuzzlesCaption) nextPuzzlesCaption->GetObject().SetActive(available);
}

void DailyPanel::ButtonClicked(Game::Level::LevelPackId levelPackId) {
  // No puzzle exists before the first day.
  if (_dailyLevel < 1) return;
  // Asked before the sound and the start, so a refused press does neither.
  if (!_timedLocks->CanLock("button_click", 0.5f)) return;
  if (_audioController) _audioController->PlayClickUi();
  _gameEngine->StartGame(levelPackId, _dailyLevel);
}

void DailyPanel::OnBackClick() {
  if (!_timedLocks->CanLock("button_click", 0.5f)) return;
  if (_audioController) _audioController->PlayClickUi();
  panelSwitcher->SwitchBackFromDaily();
}

void DailyPanel::RequireReferences(Platform::RequiredReferences& required) const {
  required.Require("panelSwitcher", panelSwitcher);
  required.Require("nextPuzzlesText", nextPuzzlesText);
}

}  // namespace MainMenu::DailyPanel
