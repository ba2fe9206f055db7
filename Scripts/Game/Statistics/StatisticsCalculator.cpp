/*
 * Reduces a pack's results to the played and won counts, the win percentage, the streaks and one
 * bar per number of guesses. Calculate hands the same span to three passes that do not depend on
 * each other, and nothing is kept between calls. The level on screen matters to each pass: its
 * started game is left out of the played count and can leave a streak standing, and its win marks
 * a bar as the last one. Only the streak pass relies on ascending level order.
 */
#include "Scripts/Game/Statistics/StatisticsCalculator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>

namespace Game::Statistics {
namespace {

using Results::Result;
using Results::ResultState;

// Halves go to the even neighbour, so 12.5 gives 12 and 37.5 gives 38.
int RoundHalfToEven(double value) {
  const double below = std::floor(value);
  const double fraction = value - below;
  if (fraction > 0.5) return static_cast<int>(below) + 1;
  if (fraction < 0.5) return static_cast<int>(below);
  return std::fmod(below, 2.0) == 0.0 ? static_cast<int>(below) : static_cast<int>(below) + 1;
}

bool IsGameBeingPlayed(const Result& result, int levelNumber) {
  return result.State == ResultState::Started && result.Level == levelNumber;
}

}  // namespace

Statistics StatisticsCalculator::Calculate(std::span<const Result> results, int levelNumber,
                                           int attemptsCount) {
  Statistics statistics;
  const WinAndPlayed winAndPlayed = CalculateWinAndPlayed(results, levelNumber);
  statistics.Played = winAndPlayed.played;
  statistics.Win = winAndPlayed.wins;
  statistics.WinPercent = winAndPlayed.winPercent;
  std::tie(statistics.CurrentStreak, statistics.MaxStreak) = CalculateStreaks(results, levelNumber);
  statistics.AttemptsDistribution = CalculateAttemptsDistribution(results, levelNumber, attemptsCount);
  return statistics;
}

StatisticsCalculator::WinAndPlayed StatisticsCalculator::CalculateWinAndPlayed(
    std::span<const Result> results, int levelNumber) {
  WinAndPlayed counts;
  for (const Result& result : results) {
    // A started game on another level still counts as played without being a win, so it lowers the
    // percentage.
    if (IsGameBeingPlayed(result, levelNumber)) continue;
    ++counts.played;
    if (result.State == ResultState::Finished) ++counts.wins;
  }
  // An empty pack keeps 0 percent instead of dividing by zero. With 3 wins in 8 games, 37.5
  // becomes 38.
  if (counts.played > 0) {
    counts.winPercent = RoundHalfToEven(static_cast<double>(counts.wins) / counts.played * 100.0);
  }
  return counts;
}

// One walk over the levels. With levels 1, 2 and 4 won, current goes 1, 2, 1 and longest stays 2.
// Starting previousLevel at 0 makes a win on level 1 consecutive.
std::pair<int, int> StatisticsCalculator::CalculateStreaks(std::span<const Result> results, int levelNumber) {
  int current = 0;
  int longest = 0;
  // Wide enough that the level after the largest one cannot overflow.
  int64_t previousLevel = 0;
  for (const Result& result : results) {
    const bool consecutive = result.Level == previousLevel + 1;
    switch (result.State) {
      case ResultState::Finished:
        current = consecutive ? current + 1 : 1;
        break;
      case ResultState::Lost:
        current = 0;
        break;
      case ResultState::Started:
        // The game on screen neither extends nor breaks a run that reaches it.
        if (result.Level != levelNumber || !consecutive) current = 0;
        break;
    }
    longest = std::max(longest, current);
    previousLevel = result.Level;
  }
  return {current, longest};
}

std::vector<StatisticsDistributionItem> StatisticsCalculator::CalculateAttemptsDistribution(
    std::span<const Result> results, int levelNumber, int attemptsCount) {
  // Results in any state can widen the chart: 6 attempts and one result with 8 give 8 bars. Only
  // the numbers from the results are capped, not attemptsCount.
  int count = attemptsCount;
  for (const Result& result : results) {
    count = std::max(count, std::min(result.Attempts, MaxDistributionItems));
  }
  const bool anyWin = std::any_of(results.begin(), results.end(),
                                  [](const Result& r) { return r.State == ResultState::Finished; });
  // The clamp below needs an upper bound of at least 0, so a win needs a bar even if attemptsCount
  // is 0.
  if (anyWin) count = std::max(count, 1);

  std::vector<StatisticsDistributionItem> items;
  items.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int guesses = 1; guesses <= count; ++guesses) items.push_back({std::to_string(guesses), 0, 0, false});

  int games = 0;
  for (const Result& result : results) {
    if (result.State != ResultState::Finished) continue;
    // No guesses counts as one; more than there are bars counts on the last.
    const int64_t index = std::clamp<int64_t>(int64_t{result.Attempts} - 1, 0, count - 1);
    StatisticsDistributionItem& item = items[static_cast<size_t>(index)];
    ++item.Games;
    if (result.Level == levelNumber) item.Last = true;
    ++games;
  }
  CalculateDistributionPercent(games, items);
  return items;
}

void StatisticsCalculator::CalculateDistributionPercent(
    int games, std::vector<StatisticsDistributionItem>& distribution) {
  if (games == 0) return;
  struct Share {
    double remainder;
    StatisticsDistributionItem* item;
  };
  // The shares point into distribution, which must not be resized while they are in use.
  std::vector<Share> shares;
  shares.reserve(distribution.size());
  int sum = 0;
  for (StatisticsDistributionItem& item : distribution) {
    // Games of 1, 2 and 3 out of 6 give 16.67, 33.33 and 50. The floors add up to 99, and the
    // missing point goes to the first bar, which has the largest remainder, making it 17.
    const double exact = static_cast<double>(item.Games) / games * 100.0;
    const double whole = std::floor(exact);
    item.Percent = static_cast<int>(whole);
    sum += item.Percent;
    shares.push_back({exact - whole, &item});
  }
  if (sum >= 100) return;
  // Stable, so among equal remainders the bar with fewer guesses comes first.
  std::stable_sort(shares.begin(), shares.end(),
                   [](const Share& a, const Share& b) { return a.remainder > b.remainder; });
  int missing = 100 - sum;
  for (const Share& share : shares) {
    if (missing == 0) break;
    ++share.item->Percent;
    --missing;
  }
}

}  // namespace Game::Statistics
