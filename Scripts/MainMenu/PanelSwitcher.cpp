/*
 * Moves the home panel and the two puzzle lists as if they lay side by side, with home to the
 * left. Opening a list slides both to the left, going back slides both to the right, and the logo
 * shrinks or grows along with them. The slides are relative, so each way back must follow its own
 * way in. The current panel is recorded as soon as a slide starts, and HideScene uses it to choose
 * what leaves.
 */
#include "Scripts/MainMenu/PanelSwitcher.h"

#include "Scripts/Game/Level/LevelPackMethods.h"
#include "Scripts/MainMenu/DailyPanel/DailyPanel.h"
#include "Scripts/MainMenu/LevelsPanel/LevelsPanel.h"
#include "Scripts/MainMenu/Logo.h"
#include "Scripts/MainMenu/Modes/ModesPanel.h"
#include "Scripts/MainMenu/UiRectSlider.h"

namespace MainMenu {

using Game::Level::LevelPackType;
using Platform::Ease;

void PanelSwitcher::Awake() {}

void PanelSwitcher::HidePanels() {
  modesPanel->Hide();
  levelsPanel->Hide();
}

void PanelSwitcher::ShowOnGameStart() { modesPanel->ShowOnGameStart(); }

void PanelSwitcher::ShowOnReturnToMainMenu(Game::Level::LevelPackId returnFromLevelPackId) {
  const LevelPackType kind = Game::Level::LevelPackMethods::GetMode(returnFromLevelPackId);
  modesPanel->Show();
  // Home waits one distance to the left, just where opening a list would have left it, so that the
  // usual way back brings it to rest.
  modesPanel->GetUiRectSlider().MoveLeft();
  UiRectSlider* target = nullptr;
  CurrentPanel current = CurrentPanel::Modes;
  // Any pack that is not daily belongs to the levels list.
  if (kind == LevelPackType::Daily) {
    dailyPanel->Show();
    target = &dailyPanel->GetUiRectSlider();
    current = CurrentPanel::Daily;
  } else {
    levelsPanel->Show();
    target = &levelsPanel->GetUiRectSlider();
    current = CurrentPanel::Levels;
  }
  // The list enters from the left: one distance out, then the same distance back to rest.
  target->MoveLeft();
  target->SlideRight(0.5f, Ease::InOutSine);
  _currentPanel = current;
}

void PanelSwitcher::HideScene() {
  switch (_currentPanel) {
    case CurrentPanel::Modes:
      // Only the current panel slides out. The controller allows 0.5 seconds for this before the
      // scene may be unloaded.
      modesPanel->GetUiRectSlider().SlideLeft(0.5f, Ease::InOutSine);
      break;
    case CurrentPanel::Levels:
      levelsPanel->GetUiRectSlider().SlideLeft(0.5f, Ease::InOutSine);
      break;
    case CurrentPanel::Daily:
      dailyPanel->GetUiRectSlider().SlideLeft(0.5f, Ease::InOutSine);
      break;
  }
}

void PanelSwitcher::SwitchToLevelsPanel() {
  logo->Shrink();
  levelsPanel->Show();
  // Puts the list one distance to the right of its resting place wherever an earlier visit left
  // it, so the slide below ends exactly at rest.
  levelsPanel->GetUiRectSlider().MoveRight();
  modesPanel->GetUiRectSlider().SlideLeft(0.5f, Ease::InOutSine);
  levelsPanel->GetUiRectSlider().SlideLeft(0.5f, Ease::InOutSine);
  _currentPanel = CurrentPanel::Levels;
}

void PanelSwitcher::SwitchToDailyPanel() {
  logo->Shrink();
  dailyPanel->Show();
  dailyPanel->GetUiRectSlider().MoveRight();
  modesPanel->GetUiRectSlider().SlideLeft(0.5f, Ease::InOutSine);
  dailyPanel->GetUiRectSlider().SlideLeft(0.5f, Ease::InOutSine);
  _currentPanel = CurrentPanel::Daily;
}

void PanelSwitcher::SwitchBackFromPuzzles() {
  logo->Grow();
  // Home returns from the left while the list leaves to the right. The list is not switched off,
  // only moved out.
  modesPanel->GetUiRectSlider().SlideRight(0.5f, Ease::InOutSine);
  levelsPanel->GetUiRectSlider().SlideRight(0.5f, Ease::InOutSine);
  _currentPanel = CurrentPanel::Modes;
}

void PanelSwitcher::SwitchBackFromDaily() {
  logo->Grow();
  modesPanel->GetUiRectSlider().SlideRight(0.5f, Ease::InOutSine);
  dailyPanel->GetUiRectSlider().SlideRight(0.5f, Ease::InOutSine);
  _currentPanel = CurrentPanel::Modes;
}

void PanelSwitcher::RequireReferences(Platform::RequiredReferences& required) const {
  required.Require("logo", logo);
  required.Require("modesPanel", modesPanel);
  required.Require("levelsPanel", levelsPanel);
  required.Require("dailyPanel", dailyPanel);
}

}  // namespace MainMenu
