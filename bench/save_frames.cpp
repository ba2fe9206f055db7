// Wall time of the frames of played levels at 1080x2340 (a wrong guess,
// then the solution, each row saved, the results written when the level
// ends), with the saves written on the file writer's thread as a window
// writes them, and written in the frame as before, side by side. Wall time,
// because what a slow disk costs is waiting. Run it under
// tools/slow_disk_frames.sh to give every fsync 50 ms; without the shim it
// shows what a quick disk costs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "Platform/Frame/FrameDrawer.h"
#include "Platform/Headless/OffscreenTarget.h"
#include "Platform/Io/FileWriter.h"
#include "tests/Support/GameHarness.h"

namespace {

void PlayLevels(benchmark::State& state, bool writer) {
  constexpr int kWidth = 1080, kHeight = 2340;
  TestSupport::HarnessScreen screen;
  screen.width = kWidth;
  screen.height = kHeight;
  screen.safeArea = {0, 0, kWidth, kHeight};
  TestSupport::GameHarness game("normal1", 1, screen);
  Platform::Headless::OffscreenTarget target(kWidth, kHeight);
  if (writer) Platform::Io::FileWriter::Start();
  std::vector<double> frames;
  const auto frame = [&] {
    const auto start = std::chrono::steady_clock::now();
    Platform::Io::FileWriter::Collect();
    game.Frames(1);
    Platform::Frame::DrawFrame(game.Runtime(), target.Renderer(), Platform::Color{0, 0, 0, 1},
                               target.Surface());
    frames.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  };
  const auto type = [&](const std::string& word) {
    for (const char c : word) {
      game.Board().EnterLetter(std::string(1, c));
      frame();
    }
    game.Board().EnterWord();
    for (int i = 0; i < 240; ++i) frame();  // the reveal, and what follows it
  };
  int level = 1;
  for (auto _ : state) {
    const std::string solution = game.Board().solution;
    std::string wrong;
    for (const char* word : {"CRANE", "SLOTH", "PIOUS"}) {
      if (solution != word) wrong = word;
    }
    type(wrong);
    type(solution);
    state.PauseTiming();
    Platform::Io::FileWriter::Finish();
    game.Restart("normal1", ++level);
    state.ResumeTiming();
  }
  if (writer) Platform::Io::FileWriter::Stop();
  std::sort(frames.begin(), frames.end());
  if (frames.empty()) return;
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
  state.counters["worst_ms"] = frames.back();
}

void BM_PlayedLevelFramesSavingOnTheWriter(benchmark::State& state) { PlayLevels(state, true); }
void BM_PlayedLevelFramesSavingInTheFrame(benchmark::State& state) { PlayLevels(state, false); }

}  // namespace

BENCHMARK(BM_PlayedLevelFramesSavingOnTheWriter)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlayedLevelFramesSavingInTheFrame)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
