#pragma once

#include "Platform/Core/Component.h"
#include "Scripts/Game/Statistics/StatisticsDistributionItem.h"

namespace Platform::Widgets {
class Image;
class Label;
class UiRect;
}  // namespace Platform::Widgets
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
  Platform::Widgets::Label* labelLabel = nullptr;    // "Label"
  Platform::Widgets::Label* percentLabel = nullptr;  // "Percent"
  Platform::Widgets::Label* gamesLabel = nullptr;    // "Games", inside "Bar"
  Platform::Widgets::Image* filledBar = nullptr;     // "Filled", inside "Bar"
  Platform::Widgets::UiRect* labelRect = nullptr;
  Platform::Widgets::UiRect* barRect = nullptr;
  Platform::Widgets::UiRect* percentRect = nullptr;

  // Counts below this percentage sit outside the bar, where they fit.
  static constexpr int InsideFromPercent = 10;

  void SetData(const StatisticsDistributionItem& item);

 protected:
  void Awake() override;

 private:
  Engine::Colors::Colors* _colors = nullptr;
};

}  // namespace Game::Statistics
