/*
 * Times the statistics calculation over a long daily history, built once before the loop and
 * passed with the level number of its last, unfinished game.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "Scripts/Game/Results/Result.h"
#include "Scripts/Game/Statistics/StatisticsCalculator.h"

namespace {

using Game::Results::Result;
using Game::Results::ResultState;

// A daily pack played every day for 1400 days, with losses, missed days and
// the game of the last day still running.
std::vector<Result> FullDailyPack() {
  std::vector<Result> results;
  int32_t level = 0;
  while (results.size() < 1400) {
    // Level 0 also divides by 37, so the first entry is level 2; later 37 is followed by 39 and 74
    // by 76. The 1400 entries therefore end at level 1439, with 39 levels missed.
    level += level % 37 == 0 ? 2 : 1;
    const bool lost = level % 11 == 0;
    results.push_back({Game::Level::LevelPackId::Daily5, level,
                       lost ? ResultState::Lost : ResultState::Finished, lost ? 5 : 1 + level % 5});
  }
  results.back() = {results.back().LevelPackId, results.back().Level, ResultState::Started, 2};
  return results;
}

void CalculateFullDailyPack(benchmark::State& state) {
  const std::vector<Result> results = FullDailyPack();
  const int levelNumber = results.back().Level;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Game::Statistics::StatisticsCalculator::Calculate(results, levelNumber, 5));
  }
  state.counters["results"] = static_cast<double>(results.size());
}
BENCHMARK(CalculateFullDailyPack);

}  // namespace

BENCHMARK_MAIN();
