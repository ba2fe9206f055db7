// Wall time of the frames of played levels at 1080x2340 (a wrong guess,
// then the solution, each row saved, the results written when the level
// ends), with the saves written on the file writer's thread as a window
// writes them, and written in the frame as before, side by side. Wall time,
// because what a slow disk costs is waiting. Run it under
// tools/slow_disk_frames.sh to give every fsync 50 ms; without the shim it
// shows what a quick disk costs.
//
// Besides the median, p99 and worst of all frames it reports the worst of
// the frames after each level's first (a level opened anew is a new run,
// whose first frame lays out and draws the whole new screen with every
// cache cold); levels played one after another through the panel's NEXT
// are a benchmark of their own. With TAVRENQUIL_SLOW_FRAME_MS set, every
// frame slower than that many milliseconds is listed on the standard error
// with its number within its level. Under callgrind, with
// TAVRENQUIL_CALLGRIND_FRAMES=FIRST-LAST, the instructions of those frames
// (numbered so, and from the tap in the frames after NEXT) are dumped one
// frame at a time: tools/frame_instructions.sh lists them.

#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/Frame/FrameDrawer.h"
#include "Platform/Headless/OffscreenTarget.h"
#include "Platform/Io/FileWriter.h"
#include "tests/Support/GameHarness.h"

namespace {

// The frames whose instructions callgrind dumps one by one (see above);
// nothing happens outside callgrind, or without its header.
struct CountedFrames {
  CountedFrames() {
    const char* setting = std::getenv("TAVRENQUIL_CALLGRIND_FRAMES");
    if (setting && std::sscanf(setting, "%d-%d", &first, &last) != 2) first = last = -1;
  }
  void Before([[maybe_unused]] int frame) const {
#if defined(CALLGRIND_START_INSTRUMENTATION)
    if (frame != first) return;
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
#endif
  }
  void After([[maybe_unused]] int frame) const {
#if defined(CALLGRIND_DUMP_STATS_AT)
    if (frame < first || frame > last) return;
    const std::string name = "frame " + std::to_string(frame);
    CALLGRIND_DUMP_STATS_AT(name.c_str());
    if (frame == last) CALLGRIND_STOP_INSTRUMENTATION;
#endif
  }
  int first = -1, last = -1;
};

// A game of Normal 1 on a phone's screen, drawn offscreen as a window's
// frames are: the file writer's outcomes collected, a step, the drawing.
struct Phone {
  static constexpr int kWidth = 1080, kHeight = 2340;
  static TestSupport::HarnessScreen Screen() {
    TestSupport::HarnessScreen screen;
    screen.width = kWidth;
    screen.height = kHeight;
    screen.safeArea = {0, 0, kWidth, kHeight};
    return screen;
  }
  TestSupport::GameHarness game{"normal1", 1, Screen()};
  Platform::Headless::OffscreenTarget target{kWidth, kHeight};

  void Frame() {
    Platform::Io::FileWriter::Collect();
    game.Frames(1);
    Platform::Frame::DrawFrame(game.Runtime(), target.Renderer(), Platform::Color{0, 0, 0, 1},
                               target.Surface());
  }
};

// Frames timed one by one, each numbered within its level (or from the
// tap on NEXT): the worst of them after each level's first, and every one
// slower than TAVRENQUIL_SLOW_FRAME_MS listed on the standard error.
struct TimedFrames {
  explicit TimedFrames(Phone& timed) : phone(timed) {
    const char* setting = std::getenv("TAVRENQUIL_SLOW_FRAME_MS");
    slow = setting ? std::atof(setting) : 0;
  }
  Phone& phone;
  std::vector<double> ms;
  int inLevel = 0;
  double worstLater = 0;
  double slow = 0;
  CountedFrames counted;

  void Frame() {
    counted.Before(inLevel + 1);
    const auto start = std::chrono::steady_clock::now();
    phone.Frame();
    const double frame =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    counted.After(inLevel + 1);
    ms.push_back(frame);
    if (++inLevel > 1) worstLater = std::max(worstLater, frame);
    if (slow > 0 && frame > slow) std::fprintf(stderr, "frame %d of its level: %.2f ms\n", inLevel, frame);
  }
  // A wrong guess, then the solution, each typed, revealed and followed on.
  void PlayLevel() {
    auto& game = phone.game;
    const std::string solution = game.Board().solution;
    std::string wrong;
    for (const char* word : {"CRANE", "SLOTH", "PIOUS"}) {
      if (solution != word) wrong = word;
    }
    for (const std::string& word : {wrong, solution}) {
      for (const char c : word) {
        game.Board().EnterLetter(std::string(1, c));
        Frame();
      }
      game.Board().EnterWord();
      for (int i = 0; i < 240; ++i) Frame();  // the reveal, and what follows it
    }
  }
  void Report(benchmark::State& state) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
    state.counters["worst_ms"] = ms.back();
  }
};

void PlayLevels(benchmark::State& state, bool writer) {
  Phone phone;
  if (writer) Platform::Io::FileWriter::Start();
  TimedFrames frames{phone};
  int level = 1;
  for (auto _ : state) {
    frames.PlayLevel();
    state.PauseTiming();
    Platform::Io::FileWriter::Finish();
    phone.game.Restart("normal1", ++level);
    frames.inLevel = 0;
    state.ResumeTiming();
  }
  if (writer) Platform::Io::FileWriter::Stop();
  frames.Report(state);
  state.counters["worst_after_first_ms"] = frames.worstLater;
}

void BM_PlayedLevelFramesSavingOnTheWriter(benchmark::State& state) { PlayLevels(state, true); }
void BM_PlayedLevelFramesSavingInTheFrame(benchmark::State& state) { PlayLevels(state, false); }

// Levels played one after another in one run, as a player plays them: a
// wrong guess, the solution, the statistics panel, NEXT, the next level. All
// frames count but the run's very first (the fonts and every cache cold,
// which is the game's start, not its play).
void BM_PlayedLevelsOneAfterAnother(benchmark::State& state) {
  Phone phone;
  Platform::Io::FileWriter::Start();
  phone.Frame();
  TimedFrames frames{phone};
  for (auto _ : state) {
    frames.PlayLevel();
    phone.game.Press("NextButton");
    frames.inLevel = 0;
    for (int i = 0; i < 120; ++i) frames.Frame();  // the next level comes in and settles
  }
  Platform::Io::FileWriter::Stop();
  frames.Report(state);
}

// The frames from the tap on the statistics panel's NEXT until the next
// level stands still: the panel sliding out, the next level coming in
// under the dim, the dim fading out. A player sees these after every won
// level; the benchmarks above open each level anew instead.
void BM_FramesFromNextToTheNextLevel(benchmark::State& state) {
  Phone phone;
  auto& game = phone.game;
  Platform::Io::FileWriter::Start();
  TimedFrames frames{phone};
  for (auto _ : state) {
    state.PauseTiming();
    for (const char c : game.Board().solution) {
      game.Board().EnterLetter(std::string(1, c));
      phone.Frame();
    }
    game.Board().EnterWord();
    for (int i = 0; i < 240; ++i) phone.Frame();  // the reveal, then the panel
    state.ResumeTiming();
    game.Press("NextButton");
    frames.inLevel = 0;  // numbered from the tap
    for (int i = 0; i < 120; ++i) frames.Frame();
  }
  Platform::Io::FileWriter::Stop();
  if (frames.ms.empty()) return;
  double sum = 0;
  for (const double ms : frames.ms) sum += ms;
  state.counters["mean_ms"] = sum / static_cast<double>(frames.ms.size());
  frames.Report(state);
}

}  // namespace

BENCHMARK(BM_FramesFromNextToTheNextLevel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlayedLevelsOneAfterAnother)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlayedLevelFramesSavingOnTheWriter)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlayedLevelFramesSavingInTheFrame)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
