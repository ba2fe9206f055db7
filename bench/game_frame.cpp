// Frame time of the game screen while a six-letter row is revealed: one
// iteration is one whole frame, update and draw, on the software renderer
// the headless backend uses, at a phone's size and at twice it, without and
// with a dialog open over the game. Reports the median and the worst frame
// in the thread's own CPU time (the machine is shared, and wall time counts
// other programs' turns too), and the same in wall time. Frames in which
// cells flip (the picture moved, so the frame was drawn) and still frames
// (recorded and found unchanged) are reported apart too, as moving_ and
// still_ medians and worsts.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Frame/FrameDrawer.h"
#include "Platform/Headless/OffscreenTarget.h"
#include "tests/Support/GameHarness.h"

namespace {

double ThreadMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void ReportPart(benchmark::State& state, const char* name, std::vector<double>& cpu) {
  if (cpu.empty()) return;
  std::sort(cpu.begin(), cpu.end());
  state.counters[std::string(name) + "_median_ms"] = cpu[cpu.size() / 2];
  state.counters[std::string(name) + "_worst_ms"] = cpu.back();
  state.counters[std::string(name) + "_frames"] = static_cast<double>(cpu.size());
}

void Report(benchmark::State& state, std::vector<double>& cpu, std::vector<double>& wall) {
  if (cpu.empty()) return;
  std::sort(cpu.begin(), cpu.end());
  std::sort(wall.begin(), wall.end());
  state.counters["median_ms"] = cpu[cpu.size() / 2];
  state.counters["worst_ms"] = cpu.back();
  state.counters["p99_ms"] = cpu[cpu.size() * 99 / 100];
  state.counters["wall_median_ms"] = wall[wall.size() / 2];
  state.counters["wall_worst_ms"] = wall.back();
}

void RunRevealFrames(benchmark::State& state, const std::function<void(TestSupport::GameHarness&)>& setUp) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  TestSupport::HarnessScreen screen;
  screen.width = width;
  screen.height = height;
  screen.safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
  TestSupport::GameHarness game("daily6", 1, screen);  // AROUND
  Platform::Headless::OffscreenTarget target(width, height);
  const auto draw = [&] {
    return Platform::Frame::DrawFrame(game.Runtime(), target.Renderer(), Platform::Color{0, 0, 0, 1},
                                      target.Surface());
  };
  // A board that has just appeared is drawn whole, and its cells and keys
  // are pictured in the idle frames that follow, once per game (half a
  // second here; a player takes longer to type a word). The frames of the
  // reveals are what is measured.
  const auto settle = [&] {
    setUp(game);
    for (int i = 0; i < 30; ++i) {
      game.Frames(1);
      draw();
    }
  };
  std::vector<double> cpu, wall, moving, still;
  cpu.reserve(4096);
  wall.reserve(4096);
  const char* guesses[] = {"SINGER", "CREDIT", "PLANET", "MOTHER"};
  int next = 0;
  settle();

  for (auto _ : state) {
    state.PauseTiming();
    Game::Board::Board& board = game.Board();
    if (!board.IsChecking()) {
      if (board.tries > 0 && (board.blocked || board.currentRow >= board.rows - 1)) {
        game.Restart("daily6", 2);  // a fresh board: every row is still open
        settle();
        next = 0;
      }
      // The board takes letters straight away, also under a dialog.
      for (char c : std::string(guesses[next++ % 4])) game.Board().EnterLetter(std::string(1, c));
      game.Board().EnterWord();
    }
    state.ResumeTiming();

    const double cpuStart = ThreadMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    game.Frames(1);
    const bool drawn = draw();
    const auto end = std::chrono::steady_clock::now();
    cpu.push_back(ThreadMilliseconds() - cpuStart);
    (drawn ? moving : still).push_back(cpu.back());
    wall.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  Report(state, cpu, wall);
  ReportPart(state, "moving", moving);
  ReportPart(state, "still", still);
}

void BM_FrameDuringSixLetterReveal(benchmark::State& state) {
  RunRevealFrames(state, [](TestSupport::GameHarness&) {});
}

void BM_FrameDuringSixLetterRevealUnderADialog(benchmark::State& state) {
  RunRevealFrames(state, [](TestSupport::GameHarness& game) {
    // The statistics panel, over its dim, as the header's button opens it.
    game.Controller().OnStatisticsClick();
    game.Frames(60);  // slid in and faded in
  });
}

}  // namespace

BENCHMARK(BM_FrameDuringSixLetterReveal)
    ->Args({540, 1170})
    ->Args({1080, 2340})
    ->Args({2160, 4680})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);
// A screen of 40 million pixels: fewer frames, or one run takes minutes.
BENCHMARK(BM_FrameDuringSixLetterReveal)->Args({4320, 9360})->Unit(benchmark::kMillisecond)->Iterations(150);
BENCHMARK(BM_FrameDuringSixLetterRevealUnderADialog)
    ->Args({1080, 2340})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);
BENCHMARK_MAIN();
