// Frame time of the game screen while a six-letter row is revealed: one
// iteration is one whole frame, update and draw, on the software renderer
// the headless backend uses, at 1080x2340. Reports the median and the
// worst frame, without and with a dialog open over the game.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "Platform/Frame/FrameDrawer.h"
#include "Platform/Headless/OffscreenTarget.h"
#include "tests/Support/GameHarness.h"

namespace {

void RunRevealFrames(benchmark::State& state, const std::function<void(TestSupport::GameHarness&)>& setUp) {
  TestSupport::GameHarness game("daily6", 1);  // AROUND
  Platform::Headless::OffscreenTarget target(1080, 2340);
  std::vector<double> frames;
  frames.reserve(4096);
  const char* guesses[] = {"SINGER", "CREDIT", "PLANET", "MOTHER"};
  int next = 0;
  setUp(game);

  for (auto _ : state) {
    state.PauseTiming();
    Game::Board::Board& board = game.Board();
    if (!board.IsChecking()) {
      if (board.tries > 0 && (board.blocked || board.currentRow >= board.rows - 1)) {
        game.Restart("daily6", 2);  // a fresh board: every row is still open
        setUp(game);
        next = 0;
      }
      // The board takes letters straight away, also under a dialog.
      for (char c : std::string(guesses[next++ % 4])) game.Board().EnterLetter(std::string(1, c));
      game.Board().EnterWord();
    }
    state.ResumeTiming();

    const auto start = std::chrono::steady_clock::now();
    game.Frames(1);
    Platform::Frame::DrawFrame(game.Runtime(), target.Renderer(), Platform::Color{0, 0, 0, 1},
                               target.Surface());
    const auto end = std::chrono::steady_clock::now();
    frames.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }

  if (!frames.empty()) {
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["worst_ms"] = frames.back();
  }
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

BENCHMARK(BM_FrameDuringSixLetterReveal)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_FrameDuringSixLetterRevealUnderADialog)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK_MAIN();
