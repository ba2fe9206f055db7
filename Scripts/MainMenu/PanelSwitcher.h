/*
 * Declares the switcher between the home panel and the puzzle lists, which the main menu
 * controller drives on entry and exit and the panels' buttons in between.
 */
#pragma once

#include <cstdint>

#include "Platform/Core/Component.h"
#include "Scripts/Game/Level/LevelPackId.h"

namespace MainMenu {

namespace Modes {
class ModesPanel;
}
namespace LevelsPanel {
class LevelsPanel;
}
namespace DailyPanel {
class DailyPanel;
}
class Logo;

// Moves between the menu's three panels by sliding them sideways; the
// title shrinks while a puzzle list is shown.
class PanelSwitcher : public Platform::Component {
 public:
  enum class CurrentPanel : int32_t { Modes = 0, Levels = 1, Daily = 2 };

  // These four must be set before the scene runs; RequireReferences lists them all.
  Logo* logo = nullptr;
  Modes::ModesPanel* modesPanel = nullptr;
  LevelsPanel::LevelsPanel* levelsPanel = nullptr;
  DailyPanel::DailyPanel* dailyPanel = nullptr;

  void HidePanels();
  void ShowOnGameStart();
  void ShowOnReturnToMainMenu(Game::Level::LevelPackId returnFromLevelPackId);
  void HideScene();
  void SwitchToLevelsPanel();
  void SwitchToDailyPanel();
  void SwitchBackFromPuzzles();
  void SwitchBackFromDaily();

  // Names the destination already while the slide towards it is running.
  CurrentPanel GetCurrentPanel() const { return _currentPanel; }

 protected:
  void Awake() override;
  void RequireReferences(Platform::RequiredReferences& required) const override;

 private:
  // Starts at home, which is why ShowOnGameStart need not set it.
  CurrentPanel _currentPanel = CurrentPanel::Modes;
};

}  // namespace MainMenu
