// Start-up of the game, headless, to the first drawn frame of the main menu
// and out again, paired in one run with the floor: a bare SDL2 and SDL_ttf
// program (bench/floor/label.cpp) that draws one label offscreen at the same
// size. Each iteration starts both, as separate processes, and
// the medians of their wall times are reported, with their ratio; the same
// again with a results file that holds every level.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/Io/DataFolder.h"
#include "Scripts/Game/Level/LevelPackData.h"
#include "Scripts/Game/Results/ResultsManager.h"
#include "Scripts/Game/Results/ResultsSerializer.h"

extern char** environ;  // handed on to the programs started

namespace {

namespace fs = std::filesystem;

fs::path Self() { return fs::read_symlink("/proc/self/exe"); }

// Milliseconds from start to exit of a program; negative when it failed.
double Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double, std::milli>(end - start).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void StartUp(benchmark::State& state, bool everyLevel) {
  const fs::path folder =
      fs::temp_directory_path() / ("tavrenquil-bench-startup-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path script = folder / "menu.txt";
  // The start-up scene loads the menu in the first frame; the second draws it.
  std::ofstream(script) << "frames 2\ndraw\nquit\n";
  const fs::path data = folder / "data";
  fs::create_directories(data);
  if (everyLevel) {
    std::vector<Game::Results::Result> results;
    for (const auto& [pack, row] : Game::Level::LevelPackData::GetAll()) {
      for (int32_t level = 1; level <= row.Levels; ++level)
        results.push_back({pack, level, Game::Results::ResultState::Finished, 1 + level % row.Attempts});
    }
    std::ofstream(data / Game::Results::ResultsManager::FileName)
        << Game::Results::ResultsSerializer::Serialize(results);
    state.counters["results"] = static_cast<double>(results.size());
  }
  const fs::path game = Self().parent_path() / "tavrenquil";
  const std::vector<std::string> gameArgs = {game.string(), "--headless",  "--screen", "1080x2340",
                                             "--data-dir",  data.string(), "--script", script.string()};
  const std::vector<std::string> floorArgs = {
      (Self().parent_path() / "bench_floor_label").string(),
      (fs::path(TAVRENQUIL_ASSETS) / "Fonts" / "DejaVuSans.ttf").string()};
  std::vector<double> floors, games;
  for (auto _ : state) {
    const double f = Run(floorArgs), g = Run(gameArgs);
    if (f < 0 || g < 0) {
      state.SkipWithError(f < 0 ? "the floor program failed" : "the game failed to start");
      break;
    }
    floors.push_back(f);
    games.push_back(g);
  }
  fs::remove_all(folder);
  state.counters["floor_ms"] = Median(floors);
  state.counters["game_ms"] = Median(games);
  if (Median(floors) > 0) state.counters["ratio"] = Median(games) / Median(floors);
}

void BM_StartUpToTheMenu(benchmark::State& state) { StartUp(state, false); }
void BM_StartUpToTheMenuWithEveryLevelPlayed(benchmark::State& state) { StartUp(state, true); }

BENCHMARK(BM_StartUpToTheMenu)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpToTheMenuWithEveryLevelPlayed)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
