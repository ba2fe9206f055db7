// Frame time of the game screen while a six-letter row is revealed: one
// iteration is one whole frame, update and draw, on the software renderer
// the headless backend uses. Reports the median and the worst frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "Platform/Frame/FrameDrawer.h"
#include "Platform/Headless/OffscreenTarget.h"
#include "tests/Support/GameHarness.h"

namespace {

void BM_FrameDuringSixLetterReveal(benchmark::State& state) {
  TestSupport::GameHarness game("daily6", 1);  // AROUND
  Platform::Headless::OffscreenTarget target(1080, 2340);
  std::vector<double> frames;
  frames.reserve(4096);
  const char* guesses[] = {"SINGER", "CREDIT", "PLANET", "MOTHER"};
  int next = 0;

  for (auto _ : state) {
    state.PauseTiming();
    Game::Board::Board& board = game.Board();
    if (!board.IsChecking()) {
      if (board.blocked || board.currentRow >= board.rows - 1) {
        game.Restart("daily6", 2);  // a fresh board: every row is still open
        next = 0;
      }
      for (char c : std::string(guesses[next++ % 4])) game.Board().EnterLetter(std::string(1, c));
      game.Board().EnterWord();
    }
    state.ResumeTiming();

    const auto start = std::chrono::steady_clock::now();
    game.Frames(1);
    Platform::Frame::DrawFrame(game.Runtime(), target.Renderer());
    const auto end = std::chrono::steady_clock::now();
    frames.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }

  if (!frames.empty()) {
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["worst_ms"] = frames.back();
  }
}

}  // namespace

BENCHMARK(BM_FrameDuringSixLetterReveal)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK_MAIN();
