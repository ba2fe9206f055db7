/*
 * Feeds hand-made result lists to the statistics calculation and compares totals, win percentage,
 * streaks and the guess distribution with expected numbers. Small builders make the lists, a table
 * holds inputs and expectations side by side, and one loop runs all rows through the same checks.
 * A second test uses extreme numbers to hold the bars to their upper limit. The calculation gets
 * everything as arguments, so no game or scene is started.
 */
#include "Scripts/Game/Statistics/StatisticsCalculator.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace Game::Statistics {
namespace {

using Results::Result;
using S = Results::ResultState;

// The pack is Daily5 throughout, even in rows with other limits, because the number of attempts
// reaches Calculate as an argument of its own.
Result R(int level, S state, int attempts) { return {Level::LevelPackId::Daily5, level, state, attempts}; }

// Levels 1 up: the wins (3 guesses each) first, then the losses.
std::vector<Result> WinsThenLosses(int wins, int losses) {
  std::vector<Result> results;
  for (int i = 0; i < wins + losses; ++i) {
    // WinsThenLosses(1, 7) gives level 1 won in 3 guesses and levels 2 to 8 lost with 5. With one
    // loss or more the highest level is lost, so such rows expect a current streak of 0.
    results.push_back(R(i + 1, i < wins ? S::Finished : S::Lost, i < wins ? 3 : 5));
  }
  return results;
}

// Consecutive won levels with these guess counts.
std::vector<Result> Wins(std::vector<int> attempts) {
  std::vector<Result> results;
  for (size_t i = 0; i < attempts.size(); ++i) {
    // Levels are numbered without a gap from 1, so both streaks equal the number of entries:
    // Wins({1, 2, 3}) expects 3 and 3.
    results.push_back(R(static_cast<int>(i) + 1, S::Finished, attempts[i]));
  }
  return results;
}

// One row of the table. Rows are filled by position and many fields are plain ints, so a field
// added or moved in the middle shifts values without a compile error.
struct Case {
  const char* name;
  std::vector<Result> results;
  int levelNumber;
  int attemptsCount;
  int played;
  int win;
  int winPercent;
  int currentStreak;
  int maxStreak;
  std::vector<int> games;
  std::vector<int> percents;
  // The guess count of the highlighted bar; 0 for none.
  int last;
};

// Win percentages: 1 of 8 is 12.5 and becomes 12, 3 of 8 is 37.5 and becomes 38. Bar percentages:
// for guesses 1, 4, 4, 5, 5, 5, 5 the shares are 14.29, 28.57 and 57.14; cut down they add up to
// 99, and the missing point goes to the largest remainder, giving 14, 29, 57. Six equal shares of
// 16.67 cut down to 96, so the first four bars get 17 and the last two stay at 16.
TEST(StatisticsCalculator, Table) {
  // name; results; level shown, pack attempts; played, won, win %, current, longest;
  // games per bar; percent per bar; highlighted bar
  // clang-format off
  const Case cases[] = {
      {"no results", {}, 1, 5, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 0},
      {"only losses",
       {R(1, S::Lost, 5), R(2, S::Lost, 5), R(3, S::Lost, 5)}, 3, 5, 3, 0, 0, 0, 0,
       {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 0},
      // Win percentages round halves to the even neighbour.
      {"1 of 8", WinsThenLosses(1, 7), 8, 5, 8, 1, 12, 0, 1, {0, 0, 1, 0, 0}, {0, 0, 100, 0, 0}, 0},
      {"3 of 8", WinsThenLosses(3, 5), 8, 5, 8, 3, 38, 0, 3, {0, 0, 3, 0, 0}, {0, 0, 100, 0, 0}, 0},
      {"5 of 8", WinsThenLosses(5, 3), 8, 5, 8, 5, 62, 0, 5, {0, 0, 5, 0, 0}, {0, 0, 100, 0, 0}, 0},
      {"2 of 3", WinsThenLosses(2, 1), 1, 5, 3, 2, 67, 0, 2, {0, 0, 2, 0, 0}, {0, 0, 100, 0, 0}, 3},
      {"1 of 200", WinsThenLosses(1, 199), 1, 5, 200, 1, 0, 0, 1, {0, 0, 1, 0, 0}, {0, 0, 100, 0, 0}, 3},
      {"a gap and a loss break runs",
       {R(1, S::Finished, 2), R(2, S::Finished, 3), R(3, S::Lost, 5), R(4, S::Finished, 1),
        R(5, S::Finished, 4), R(7, S::Finished, 4)},
       7, 5, 6, 5, 83, 1, 2, {1, 1, 1, 2, 0}, {20, 20, 20, 40, 0}, 4},
      {"a run may start above level 1", {R(3, S::Finished, 2), R(4, S::Finished, 2)}, 4, 5, 2, 2, 100, 2, 2,
       {0, 2, 0, 0, 0}, {0, 100, 0, 0, 0}, 2},
      {"the game on screen keeps the run that reaches it",
       {R(1, S::Finished, 2), R(2, S::Finished, 2), R(3, S::Started, 1)}, 3, 5, 2, 2, 100, 2, 2,
       {0, 2, 0, 0, 0}, {0, 100, 0, 0, 0}, 0},
      {"the game on screen after a gap ends the run",
       {R(1, S::Finished, 2), R(2, S::Finished, 2), R(4, S::Started, 1)}, 4, 5, 2, 2, 100, 0, 2,
       {0, 2, 0, 0, 0}, {0, 100, 0, 0, 0}, 0},
      {"a run goes on after the game on screen",
       {R(1, S::Finished, 2), R(2, S::Started, 0), R(3, S::Finished, 1)}, 2, 5, 2, 2, 100, 2, 2,
       {1, 1, 0, 0, 0}, {50, 50, 0, 0, 0}, 0},
      {"a started game elsewhere is played and breaks the run",
       {R(1, S::Finished, 2), R(2, S::Started, 0), R(3, S::Finished, 1)}, 5, 5, 3, 2, 67, 1, 1,
       {1, 1, 0, 0, 0}, {50, 50, 0, 0, 0}, 0},
      {"current streak ends at the highest level, not the level shown",
       {R(1, S::Lost, 5), R(2, S::Finished, 2), R(3, S::Finished, 2), R(4, S::Finished, 2)},
       1, 5, 4, 3, 75, 3, 3, {0, 3, 0, 0, 0}, {0, 100, 0, 0, 0}, 0},
      // Bars: at least the pack's attempts, and one for every guess count seen.
      {"more guesses than the pack allows",
       {R(1, S::Finished, 6), R(2, S::Lost, 7), R(3, S::Finished, 2)}, 1, 4, 3, 2, 67, 1, 1,
       {0, 1, 0, 0, 0, 1, 0}, {0, 50, 0, 0, 0, 50, 0}, 6},
      {"no guesses count as one", {R(1, S::Finished, 0), R(2, S::Finished, -3)},
       2, 4, 2, 2, 100, 2, 2, {2, 0, 0, 0}, {100, 0, 0, 0}, 1},
      {"a lost level shown highlights nothing", {R(1, S::Finished, 3), R(2, S::Lost, 4)},
       2, 4, 2, 1, 50, 0, 1, {0, 0, 1, 0}, {0, 0, 100, 0}, 0},
      // Whole percentages by largest remainder, adding up to 100.
      {"thirds go to fewer guesses first", Wins({1, 2, 3}), 9, 5, 3, 3, 100, 3, 3, {1, 1, 1, 0, 0},
       {34, 33, 33, 0, 0}, 0},
      {"exact shares need no correction", Wins({1, 1, 2, 4}), 9, 4, 4, 4, 100, 4, 4, {2, 1, 0, 1},
       {50, 25, 0, 25}, 0},
      {"one bar takes all", Wins({3, 3, 3, 3, 3, 3, 3}), 7, 5, 7, 7, 100, 7, 7, {0, 0, 7, 0, 0},
       {0, 0, 100, 0, 0}, 3},
      {"the largest remainder wins over fewer guesses", Wins({1, 4, 4, 5, 5, 5, 5}),
       1, 5, 7, 7, 100, 7, 7, {1, 0, 0, 2, 4}, {14, 0, 0, 29, 57}, 1},
      {"several corrections", Wins({1, 2, 3, 4, 5, 6}), 1, 6, 6, 6, 100, 6, 6, {1, 1, 1, 1, 1, 1},
       {17, 17, 17, 17, 16, 16}, 1},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The checks are shared by all rows, so only this name tells which row failed.
    SCOPED_TRACE(c.name);
    const Statistics s = StatisticsCalculator::Calculate(c.results, c.levelNumber, c.attemptsCount);
    EXPECT_EQ(s.Played, c.played);
    EXPECT_EQ(s.Win, c.win);
    EXPECT_EQ(s.WinPercent, c.winPercent);
    EXPECT_EQ(s.CurrentStreak, c.currentStreak);
    EXPECT_EQ(s.MaxStreak, c.maxStreak);
    std::vector<int> games, percents;
    std::vector<std::string> labels, expectedLabels;
    int last = 0;
    for (const StatisticsDistributionItem& item : s.AttemptsDistribution) {
      games.push_back(item.Games);
      percents.push_back(item.Percent);
      labels.push_back(item.Label);
      if (item.Last) {
        EXPECT_EQ(last, 0) << "one bar at most is highlighted";
        // The label was just added, so the size is the bar's position counted from 1, which is
        // also its number of guesses: the third bar gives 3.
        last = static_cast<int>(labels.size());
      }
      // Expects "1", "2", "3" and so on in order, so a skipped or repeated bar shows up as a wrong
      // label.
      expectedLabels.push_back(std::to_string(labels.size()));
    }
    EXPECT_EQ(games, c.games);
    EXPECT_EQ(percents, c.percents);
    EXPECT_EQ(labels, expectedLabels);
    EXPECT_EQ(last, c.last);
  }
}

// A damaged results file can claim any number of guesses; the bars stay few.
TEST(StatisticsCalculator, AbsurdGuessCountsStayOnTheLastBar) {
  // Level 1 is won and level 2 lost with the largest int as guess count; the third win sits at the
  // largest level number, where adding one in an int would overflow.
  const std::vector<Result> results = {R(1, S::Finished, INT_MAX), R(2, S::Lost, INT_MAX),
                                       R(INT_MAX, S::Finished, 2)};
  const Statistics s = StatisticsCalculator::Calculate(results, 1, 5);
  ASSERT_EQ(s.AttemptsDistribution.size(), static_cast<size_t>(StatisticsCalculator::MaxDistributionItems));
  // Two results carry the huge count but only the won one is counted, so the last bar holds 1, not
  // 2.
  EXPECT_EQ(s.AttemptsDistribution.back().Games, 1);
  EXPECT_TRUE(s.AttemptsDistribution.back().Last);
  // Index 1 is the bar for two guesses, filled by the win at level INT_MAX.
  EXPECT_EQ(s.AttemptsDistribution[1].Games, 1);
  // The loss at level 2 ends the first run, and the far win starts a new one of length 1.
  EXPECT_EQ(s.MaxStreak, 1);
}

}  // namespace
}  // namespace Game::Statistics
