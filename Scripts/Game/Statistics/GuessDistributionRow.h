#pragma once

#include "Platform/Core/Component.h"
#include "Scripts/Game/Statistics/StatisticsDistributionItem.h"

namespace Platform::Ui {
class Image;
class Label;
class UiRect;
}  // namespace Platform::Ui
namespace Engine::Colors {
class Colors;
}

namespace Game::Statistics {

// One bar of the guess distribution: the number of guesses, the bar with
// its count of games, and the percentage.
class GuessDistributionRow : public Platform::Cloneable<GuessDistributionRow> {
 public:
  // Found by name among the row's children when it is created: a copy of
  // the row template must point at its own parts.
  Platform::Ui::Label* labelLabel = nullptr;    // "Label"
  Platform::Ui::Label* percentLabel = nullptr;  // "Percent"
  Platform::Ui::Label* gamesLabel = nullptr;    // "Games", inside "Bar"
  Platform::Ui::Image* filledBar = nullptr;     // "Filled", inside "Bar"
  Platform::Ui::UiRect* labelRect = nullptr;
  Platform::Ui::UiRect* barRect = nullptr;
  Platform::Ui::UiRect* percentRect = nullptr;

  // Counts below this percentage sit outside the bar, where they fit.
  static constexpr int InsideFromPercent = 10;

  void SetData(const StatisticsDistributionItem& item);

 protected:
  void Awake() override;

 private:
  Engine::Colors::Colors* _colors = nullptr;
};

}  // namespace Game::Statistics
