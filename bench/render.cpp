// Frame drawing on the software renderer, at a phone's resolution: a board
// worth of small squares and rounded keys, outlines, and a few labels.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <optional>
#include <string>

#include "Platform/Core/Object.h"
#include "Platform/Core/Runtime.h"
#include "Platform/Frame/FrameDrawer.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/LineOutline.h"
#include "Platform/Render/Renderer.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Widgets/Canvas.h"
#include "Platform/Widgets/Image.h"
#include "Platform/Widgets/Label.h"
#include "Platform/Widgets/UiRect.h"

using namespace Platform;

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

// One scene and a software renderer that draws it into a surface in memory. The constructor builds
// the scene and steps it once; the benchmarks then only draw, so every timed frame starts from the
// same scene state.
struct Bench {
  Runtime runtime;
  SDL_Surface* surface = nullptr;
  std::optional<Render::Renderer> renderer;

  explicit Bench(int sprites, bool opaquePanel = false) {
    runtime.GetScreen() = {kWidth, kHeight, 420, {0, 0, kWidth, kHeight}};
    // Both values are captured by copy because the runtime keeps this function after the
    // constructor's parameters are gone.
    runtime.RegisterScene("Bench", [sprites, opaquePanel](Scene& scene) {
      scene.CreateObject("Camera").AddComponent<Render::Camera>().orthographicSize = 10;
      // A grid of pixels and cells as the board draws them.
      for (int i = 0; i < sprites; ++i) {
        Object& o = scene.CreateObject("Pixel");
        // Forty to a row: 1000 sprites fill 25 rows, with x from -5.5 to 5.42 and y from -9.5 to
        // 7.3.
        o.transform.localPosition = {-5.5f + static_cast<float>(i % 40) * 0.28f,
                                     -9.5f + static_cast<float>(i / 40) * 0.7f, 0};
        o.transform.localScale = {0.22f, 0.22f, 1};
        const Render::Shape shape = i % 10 == 0   ? Render::Shape::RoundedSquare
                                    : i % 10 == 1 ? Render::Shape::Circle
                                                  : Render::Shape::Square;
        // Of every ten sprites one is a rounded square, one a circle and eight are squares. Every
        // seventh is half transparent; as 7 and 10 share no factor, each shape gets some blended
        // sprites.
        o.AddComponent<Render::Sprite>(shape, Color{0.9f, 0.6f, 0.2f, i % 7 == 0 ? 0.5f : 1.0f});
      }
      for (int i = 0; i < 30; ++i) {
        Object& cell = scene.CreateObject("Cell");
        // Six columns by five rows. The outlines are 1.4 wide at a spacing of 1.6, so neighbours
        // do not touch.
        cell.transform.localPosition = {-4 + static_cast<float>(i % 6) * 1.6f,
                                        2 + static_cast<float>(i / 6) * 1.6f, 0};
        cell.AddComponent<Render::LineOutline>(
            std::vector<Vec2>{{-0.7f, -0.7f}, {0.7f, -0.7f}, {0.7f, 0.7f}, {-0.7f, 0.7f}}, 0.05f,
            Color{0.5f, 0.5f, 0.5f, 1});
      }
      Object& canvas = scene.CreateObject("Canvas");
      canvas.AddComponent<Widgets::Canvas>();
      if (opaquePanel) {
        // A screen-filling panel, as a menu or a dialog brings.
        auto& panel = canvas.CreateChild("Panel").AddComponent<Widgets::UiRect>();
        panel.Stretch();
        panel.GetObject().AddComponent<Widgets::Image>(Color{0.07f, 0.08f, 0.09f, 1});
      }
      for (int i = 0; i < 6; ++i) {
        auto& rect = canvas.CreateChild("Label").AddComponent<Widgets::UiRect>();
        rect.anchorMin = {0, 1};
        rect.anchorMax = {1, 1};
        rect.pivot = {0.5f, 1};
        rect.sizeDelta = {-40, 80};
        // Each label is 80 high and starts 90 below the last, which leaves a gap of 10; the sixth
        // sits at -470.
        rect.anchoredPosition = {0, -20 - 90.0f * static_cast<float>(i)};
        rect.GetObject().AddComponent<Widgets::Image>(Color{0.1f, 0.1f, 0.12f, 0.8f},
                                                      Render::Shape::RoundedSquare);
        rect.GetObject().AddComponent<Widgets::Label>("Label number " + std::to_string(i), 44,
                                                      Color{1, 1, 1, 1});
      }
    });
    runtime.LoadSceneNow("Bench");
    // The only step, taken before any timing, so its cost stays out of the results.
    runtime.Step(1.0 / 60, 1.0 / 60);
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    renderer.emplace(SDL_CreateSoftwareRenderer(surface));
  }
  ~Bench() {
    // The renderer draws into the surface, so it must go first. Left to the member's own
    // destructor, it would outlive the surface freed below.
    renderer.reset();
    SDL_FreeSurface(surface);
  }
};

void BM_DrawFrame(benchmark::State& state) {
  Bench bench(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Frame::DrawFrame(bench.runtime, *bench.renderer);
    benchmark::DoNotOptimize(bench.surface->pixels);
  }
  // One item is one frame, so the reported items per second are frames per second.
  state.SetItemsProcessed(state.iterations());
}
// With 0 the grid is empty but the 30 outlines and six labels remain, which gives the base cost to
// set against 1000 sprites.
BENCHMARK(BM_DrawFrame)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_DrawFrameUnderAnOpaquePanel(benchmark::State& state) {
  Bench bench(static_cast<int>(state.range(0)), true);
  for (auto _ : state) {
    Frame::DrawFrame(bench.runtime, *bench.renderer);
    benchmark::DoNotOptimize(bench.surface->pixels);
  }
  state.SetItemsProcessed(state.iterations());
}
// Compare with the 0 run of BM_DrawFrame, whose scene differs only in lacking the panel.
BENCHMARK(BM_DrawFrameUnderAnOpaquePanel)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
