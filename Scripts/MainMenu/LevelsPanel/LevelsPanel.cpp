/*
 * Opens the list of packs, refreshes each button's progress, and turns a press into the start of a
 * level. The counts are reread only on Show, while the level to start is worked out from the
 * results at the moment of the press. Awake must have run first, since it finds the services and
 * the buttons.
 */
#include "Scripts/MainMenu/LevelsPanel/LevelsPanel.h"

#include "Scripts/Engine/AudioController.h"
#include "Scripts/Engine/GameEngine.h"
#include "Scripts/Engine/TimedLocks.h"
#include "Scripts/Game/Level/LevelPackMethods.h"
#include "Scripts/Game/Results/ResultsManager.h"
#include "Scripts/MainMenu/LevelsPanel/LevelsButton.h"
#include "Scripts/MainMenu/PanelSwitcher.h"
#include "Scripts/MainMenu/UiRectSlider.h"
#include "Scripts/MainMenu/Wiring.h"

namespace MainMenu::LevelsPanel {

using Game::Level::LevelPackMethods;

void LevelsPanel::Awake() {
  _gameEngine = &Found(Engine::GameEngine::Get(), "GameEngine");
  _timedLocks = &Found(Engine::TimedLocks::Get(), "TimedLocks");
  _audioController = Engine::AudioController::Get();
  _resultsManager = &Found(Game::Results::ResultsManager::Get(), "ResultsManager");
  _uiRectSlider = &Wired(GetComponent<UiRectSlider>(), *this, "UiRectSlider");
  GetObject().GetComponentsInChildren(_buttons);
  // The buttons report their clicks through this pointer, and OnClick requires it.
  for (LevelsButton* button : _buttons) button->levelsPanel = this;
}

void LevelsPanel::Show() {
  GetObject().SetActive(true);
  UpdateButtons();
}

void LevelsPanel::Hide() { GetObject().SetActive(false); }

void LevelsPanel::UpdateButtons() {
  for (LevelsButton* button : _buttons) button->UpdateButton(*_resultsManager);
}

int LevelsPanel::NextLevel(Game::Level::LevelPackId levelPackId,
                           const Game::Results::ResultsManager& results) {
  const int n = LevelPackMethods::GetLevels(levelPackId);
  const int played = results.PlayedCount(levelPackId);
  // With 30 levels, 12 played gives 13. At 30 played a numbered pack gives 30 and practice gives
  // 1, so the result never runs past the pack's end.
  if (played >= n) return LevelPackMethods::IsPractice(levelPackId) ? 1 : n;
  return played + 1;
}

void LevelsPanel::ButtonClicked(Game::Level::LevelPackId levelPackId) {
  // The lock is asked first, so a refused press makes no sound and starts nothing.
  if (!_timedLocks->CanLock("button_click", 0.5f)) return;
  if (_audioController) _audioController->PlayClickUi();
  _gameEngine->StartGame(levelPackId, NextLevel(levelPackId, *_resultsManager));
}

void LevelsPanel::OnBackClick() {
  if (!_timedLocks->CanLock("button_click", 0.5f)) return;
  if (_audioController) _audioController->PlayClickUi();
  panelSwitcher->SwitchBackFromPuzzles();
}

void LevelsPanel::RequireReferences(Platform::RequiredReferences& required) const {
  required.Require("panelSwitcher", panelSwitcher);
}

}  // namespace MainMenu::LevelsPanel
