// The engine's own cost per frame: an empty frame, and a frame with a few
// hundred objects that update and are tweened.

#include <benchmark/benchmark.h>

#include "Platform/Core/Component.h"
#include "Platform/Core/Runtime.h"
#include "Platform/Core/Tween.h"

namespace {

using namespace Platform;

struct Spinner : Component {
  float turned = 0;
  void Update() override { turned += 1; }
};

void Step(Runtime& runtime) {
  runtime.GetInput().BeginFrame();
  runtime.Step(1.0 / 60, runtime.GetTime().RealTimeSinceStartup() + 1.0 / 60);
}

void BM_EmptyFrame(benchmark::State& state) {
  Runtime runtime;
  runtime.RegisterScene("Empty", [](Scene&) {});
  runtime.LoadSceneNow("Empty");
  for (auto _ : state) Step(runtime);
}

void BM_FrameWithObjectsAndTweens(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Runtime runtime;
  runtime.RegisterScene("Busy", [count](Scene& scene) {
    for (int i = 0; i < count; ++i) {
      Object& o = scene.CreateObject("O" + std::to_string(i));
      o.AddComponent<Spinner>();
      o.CreateChild("Child").AddComponent<Spinner>();
    }
  });
  Scene& scene = runtime.LoadSceneNow("Busy");
  for (size_t i = 0; i < scene.RootCount(); ++i) {
    Object& o = scene.GetRoot(i);
    // Long, looping tweens so that every frame advances all of them.
    Tweens::LocalMoveX(o, 1.0f, 2.0).SetLoops(-1, LoopType::Yoyo);
    Tweens::Scale(o.GetChild(0), 1.2f, 1.0).SetLoops(-1, LoopType::Yoyo);
  }
  for (auto _ : state) Step(runtime);
  state.counters["objects"] = 2.0 * count;
  state.counters["tweens"] = static_cast<double>(runtime.GetTweens().Count());
}

}  // namespace

BENCHMARK(BM_EmptyFrame);
BENCHMARK(BM_FrameWithObjectsAndTweens)->Arg(100)->Arg(300);
BENCHMARK_MAIN();
