#pragma once

#include <vector>

#include "Scripts/Game/Statistics/StatisticsDistributionItem.h"

namespace Game::Statistics {

// The numbers of one pack, made new by every calculation.
struct Statistics {
  int Played = 0;
  int Win = 0;
  int WinPercent = 0;
  // The run of won levels that ends at the pack's highest recorded level.
  int CurrentStreak = 0;
  int MaxStreak = 0;
  // One bar per number of guesses, from 1 up.
  std::vector<StatisticsDistributionItem> AttemptsDistribution;
};

}  // namespace Game::Statistics
