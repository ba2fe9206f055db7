/*
 * Times the results file and the store behind it at full size. EveryLevel makes the entries, which
 * are either serialized and parsed in memory or written to a scoped data folder for a
 * ResultsManager to pick up. The store benchmarks must write that file before they add the
 * manager, or it would have nothing to load. Each of them has its own folder and runtime, so no
 * state passes between them.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Platform/Core/Runtime.h"
#include "Platform/Io/DataFolder.h"
#include "Scripts/Game/Level/LevelPackData.h"
#include "Scripts/Game/Results/ResultsManager.h"
#include "Scripts/Game/Results/ResultsSerializer.h"
#include "tests/Support/ScopedDataFolder.h"

namespace {

using Game::Results::Result;
using Game::Results::ResultsManager;
using Game::Results::ResultsSerializer;
using Game::Results::ResultState;

// The largest file a player can have: a result for every level of every
// pack (8705 entries).
std::vector<Result> EveryLevel() {
  std::vector<Result> results;
  for (const auto& [pack, row] : Game::Level::LevelPackData::GetAll()) {
    for (int32_t level = 1; level <= row.Levels; ++level) {
      const bool won = level % 7 != 0;
      // Every seventh level is lost with all attempts used; the wins spread over 1 to
      // row.Attempts. With 6 attempts, level 7 is lost with 6 and level 8 is won in 1 + 8 % 6 = 3.
      // row.Attempts must not be zero, as it is the divisor.
      results.push_back({pack, level, won ? ResultState::Finished : ResultState::Lost,
                         won ? 1 + level % row.Attempts : row.Attempts});
    }
  }
  return results;
}

void SerializeEveryLevel(benchmark::State& state) {
  const std::vector<Result> results = EveryLevel();
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = ResultsSerializer::Serialize(results);
    // The input never changes, so the size from the last round holds for all of them and can be
    // multiplied by the iterations.
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["entries"] = static_cast<double>(results.size());
}
BENCHMARK(SerializeEveryLevel);

void DeserializeEveryLevel(benchmark::State& state) {
  // Made once outside the loop, so only the parsing, and the freeing of its result, is timed.
  const std::string text = ResultsSerializer::Serialize(EveryLevel());
  for (auto _ : state) {
    const std::vector<Result> results = ResultsSerializer::Deserialize(text);
    benchmark::DoNotOptimize(results.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(DeserializeEveryLevel);

// What the game does at start-up: read the file and fill the store.
void LoadStoreOfEveryLevel(benchmark::State& state) {
  // Declared before the runtime and so destroyed after it: the folder is still there while the
  // manager is torn down.
  TestSupport::ScopedDataFolder folder;
  Platform::Io::DataFolder::WriteText(ResultsManager::FileName, ResultsSerializer::Serialize(EveryLevel()));
  Platform::Runtime runtime;
  runtime.RegisterScene("Bench", [](Platform::Scene&) {});
  Platform::Scene& scene = runtime.LoadSceneNow("Bench");
  double realTime = 0;
  for (auto _ : state) {
    Platform::Object& object = scene.CreateObject("ResultsManager");
    benchmark::DoNotOptimize(object.AddComponent<ResultsManager>().FinishedCount());
    Platform::Object::Destroy(object);
    state.PauseTiming();
    // Gives the runtime a frame after each Destroy, outside the timing. The real time grows by a
    // sixtieth of a second per round, so the clock never stands still.
    runtime.Step(1.0 / 60, realTime += 1.0 / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(LoadStoreOfEveryLevel)->Unit(benchmark::kMillisecond);

// Every change rewrites the whole file, synced to the disk; the disk's speed
// dominates.
void ChangeInStoreOfEveryLevel(benchmark::State& state) {
  TestSupport::ScopedDataFolder folder;
  const std::vector<Result> results = EveryLevel();
  Platform::Io::DataFolder::WriteText(ResultsManager::FileName, ResultsSerializer::Serialize(results));
  Platform::Runtime runtime;
  runtime.RegisterScene("Bench", [](Platform::Scene&) {});
  ResultsManager& store =
      runtime.LoadSceneNow("Bench").CreateObject("ResultsManager").AddComponent<ResultsManager>();
  Result changed = results.front();
  for (auto _ : state) {
    // The attempts go round 1, 2, 3, 4, 5, 1, so each update differs from the one before and is a
    // real change. Pack and level stay the same, so it is one entry that keeps changing.
    changed = {changed.LevelPackId, changed.Level, changed.State, 1 + changed.Attempts % 5};
    store.UpdateResult(changed);
  }
  // If changes are still unsaved, the timings did not cover the writes they are meant to measure,
  // so the run is reported as an error.
  if (store.HasUnsavedChanges()) state.SkipWithError("the results file was not written");
}
BENCHMARK(ChangeInStoreOfEveryLevel)->Unit(benchmark::kMillisecond);

void AllResultsOfADailyPack(benchmark::State& state) {
  TestSupport::ScopedDataFolder folder;
  Platform::Io::DataFolder::WriteText(ResultsManager::FileName, ResultsSerializer::Serialize(EveryLevel()));
  Platform::Runtime runtime;
  runtime.RegisterScene("Bench", [](Platform::Scene&) {});
  ResultsManager& store =
      runtime.LoadSceneNow("Bench").CreateObject("ResultsManager").AddComponent<ResultsManager>();
  for (auto _ : state) {
    // The store holds every pack, so this times getting one pack's results out of the full set,
    // including building and freeing the returned vector.
    const std::vector<Result> pack = store.GetAllResults(Game::Level::LevelPackId::Daily6Plus);
    benchmark::DoNotOptimize(pack.data());
  }
}
BENCHMARK(AllResultsOfADailyPack);

}  // namespace

BENCHMARK_MAIN();
