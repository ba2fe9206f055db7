#pragma once

#include <string>
#include <vector>

#include "Platform/Core/Component.h"
#include "Scripts/Game/Statistics/StatisticsDistributionItem.h"

namespace Platform::Widgets {
class Label;
}

namespace Game::Statistics {

class GuessDistributionRow;

// The chart of the statistics panel: a row per number of guesses, made
// anew from the row template on every showing.
class GuessDistribution : public Platform::Component {
 public:
  // Set when the scene is assembled.
  const Platform::Object* rowTemplate = nullptr;
  Platform::Object* rowsParent = nullptr;
  Platform::Widgets::Label* label = nullptr;
  // Vertical distance between rows, in layout units.
  int rowStep = 50;

  void ShowDistibution(const std::string& title, const std::vector<StatisticsDistributionItem>& distribution);
  const std::vector<GuessDistributionRow*>& Rows() const { return _rows; }

 private:
  std::vector<GuessDistributionRow*> _rows;
};

}  // namespace Game::Statistics
