#pragma once

#include <span>
#include <utility>
#include <vector>

#include "Scripts/Game/Results/Result.h"
#include "Scripts/Game/Statistics/Statistics.h"

namespace Game::Statistics {

// Turns one pack's results into the numbers of the statistics panel.
class StatisticsCalculator {
 public:
  StatisticsCalculator() = delete;

  // No board has this many rows; a results file that claims more guesses
  // than this gets its extra guesses counted on the last bar instead of
  // millions of bars.
  static constexpr int MaxDistributionItems = 100;

  // results: the pack's results in ascending level order (the streaks
  // depend on it). levelNumber: the level shown; a started game there is
  // not counted yet. attemptsCount: the pack's attempts, the least number
  // of bars.
  static Statistics Calculate(std::span<const Results::Result> results, int levelNumber, int attemptsCount);

 private:
  struct WinAndPlayed {
    int wins = 0;
    int played = 0;
    int winPercent = 0;
  };

  static WinAndPlayed CalculateWinAndPlayed(std::span<const Results::Result> results, int levelNumber);
  // (current, longest)
  static std::pair<int, int> CalculateStreaks(std::span<const Results::Result> results, int levelNumber);
  static std::vector<StatisticsDistributionItem> CalculateAttemptsDistribution(
      std::span<const Results::Result> results, int levelNumber, int attemptsCount);
  // Whole percentages that add up to 100, by largest remainder.
  static void CalculateDistributionPercent(int games, std::vector<StatisticsDistributionItem>& distribution);
};

}  // namespace Game::Statistics
