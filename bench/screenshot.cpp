// A screenshot of the game screen at 1080x2340: the PNG writer of the
// headless backend against SDL_image's, which it replaced. Both files are
// read back before timing, and each must hold the surface's pixels.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "Platform/Frame/FrameDrawer.h"
#include "Platform/Headless/OffscreenTarget.h"
#include "Platform/Headless/PngWriter.h"
#include "tests/Support/GameHarness.h"

namespace {

struct Shot {
  TestSupport::GameHarness game{"daily6", 1};  // AROUND, at 1080x2340
  Platform::Headless::OffscreenTarget target{1080, 2340};
  // A folder of this run's own, which it removes: runs side by side
  // (farm-bench's pairs) must not clear each other's files.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tavrenquil-bench-shots-" + std::to_string(::getpid()));

  Shot() {
    for (char c : std::string("SINGER")) game.Board().EnterLetter(std::string(1, c));
    game.Board().EnterWord();
    game.FinishCheck();
    Platform::Frame::DrawFrame(game.Runtime(), target.Renderer(), {0, 0, 0, 1}, target.Surface());
    SDL_RenderFlush(target.Renderer().Get());
    std::filesystem::create_directories(folder);
  }
  ~Shot() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  // Whether the file holds the surface's pixels, every one.
  bool Holds(const std::filesystem::path& file) const {
    SDL_Surface* read = IMG_Load(file.c_str());
    if (!read) return false;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(read);
    const SDL_Surface* s = target.Surface();
    bool same = argb && argb->w == s->w && argb->h == s->h;
    for (int y = 0; same && y < s->h; ++y) {
      same = std::memcmp(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch,
                         static_cast<const Uint8*>(s->pixels) + y * s->pitch,
                         static_cast<size_t>(s->w) * 4) == 0;
    }
    SDL_FreeSurface(argb);
    return same;
  }
};

template <class Save>
void Measure(benchmark::State& state, Save save) {
  Shot shot;
  const std::filesystem::path file = shot.folder / "shot.png";
  save(shot, file);
  if (!shot.Holds(file)) {
    state.SkipWithError("the file does not hold the screen's pixels");
    return;
  }
  for (auto _ : state) save(shot, file);
  state.counters["file_kib"] = static_cast<double>(std::filesystem::file_size(file)) / 1024.0;
}

void BM_ScreenshotPng(benchmark::State& state) {
  Measure(state, [](Shot& shot, const std::filesystem::path& file) {
    Platform::Headless::WritePng(*shot.target.Surface(), file);
  });
}
BENCHMARK(BM_ScreenshotPng)->Unit(benchmark::kMillisecond);

void BM_ScreenshotSdlImage(benchmark::State& state) {
  Measure(state, [](Shot& shot, const std::filesystem::path& file) {
    IMG_SavePNG(shot.target.Surface(), file.c_str());
  });
}
BENCHMARK(BM_ScreenshotSdlImage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
