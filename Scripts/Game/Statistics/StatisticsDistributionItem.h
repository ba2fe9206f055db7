#pragma once

#include <string>

namespace Game::Statistics {

// One bar of the guess distribution.
struct StatisticsDistributionItem {
  // The number of guesses, "1", "2", ...
  std::string Label;
  int Games = 0;
  // Whole percent of all won games; the bars add up to 100.
  int Percent = 0;
  // The bar of the level the statistics are shown for, when it was won.
  bool Last = false;

  bool operator==(const StatisticsDistributionItem&) const = default;
};

}  // namespace Game::Statistics
