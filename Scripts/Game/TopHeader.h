#pragma once

#include <string>

#include "Platform/Core/Component.h"

namespace Platform::Widgets {
class Label;
class UiRect;
}  // namespace Platform::Widgets

namespace Game {

class GameController;

// The bar over the game screen: the game's, the pack's and the level's
// names, a button back to the main menu and one for the statistics.
class TopHeader : public Platform::Component {
 public:
  // Set when the scene is assembled.
  Platform::Widgets::Label* label1 = nullptr;
  Platform::Widgets::Label* label2 = nullptr;
  Platform::Widgets::Label* label3 = nullptr;
  GameController* gameController = nullptr;
  Platform::Object* statisticsButton = nullptr;
  // While set, both buttons do nothing; a game's end clears it.
  bool buttonsDisabled = false;

  // Where the pack and level labels end, left of the statistics button or
  // near the edge without it.
  static constexpr float LabelsXWithButton = -80;
  static constexpr float LabelsXWithoutButton = -20;

  void SetLabels(const std::string& text1, const std::string& text2, const std::string& text3);
  void ShowStatisticsButton();
  void HideStatisticsButton();
  void OnMainMenuClick();
  void OnStatisticsClick();
  void DisableButtons() { buttonsDisabled = true; }
  void EnableButtons() { buttonsDisabled = false; }
  void Show();
  void Hide();
  void SlideToTop();
  void SlideFromTop();

 protected:
  void Awake() override;

 private:
  void SetLabelsX(float x);

  Platform::Widgets::UiRect* _uiRect = nullptr;
};

}  // namespace Game
