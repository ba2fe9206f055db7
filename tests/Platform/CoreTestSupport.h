/*
 * Shared helpers for tests of the runtime: a fixture that steps it by hand with a fixed frame
 * time, and two components that make lifecycle calls observable. Recorder writes the calls to a
 * log, while Hooks hands them to functions supplied by the test.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Runtime.h"

namespace TestSupport {

// A runtime with one empty scene, stepping at a fixed 60 frames a second and
// rethrowing every failure.
struct RuntimeFixture {
  Platform::Runtime runtime;
  // Points to the scene that the runtime returned, so it is not deleted here.
  Platform::Scene* scene = nullptr;
  static constexpr double kFrame = 1.0 / 60.0;

  RuntimeFixture() {
    // Set before the scene is loaded, so that a failure during loading is thrown as well.
    runtime.SetRethrowFailures(true);
    runtime.RegisterScene("Test", [](Platform::Scene&) {});
    scene = &runtime.LoadSceneNow("Test");
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      runtime.GetInput().BeginFrame();
      // The second argument is a point in time, not a step: the real time so far plus one frame,
      // which keeps both clocks in step.
      runtime.Step(kFrame, runtime.GetTime().RealTimeSinceStartup() + kFrame);
    }
  }
};

// Writes every lifecycle call into a shared log.
class Recorder : public Platform::Cloneable<Recorder> {
 public:
  explicit Recorder(std::vector<std::string>* log = nullptr, std::string tag = "")
      : log_(log), tag_(std::move(tag)) {}
  std::function<void()> onUpdate;

 protected:
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override {
    Log("Update");
    // Runs after the entry is written, so whatever the function logs comes after "Update".
    if (onUpdate) onUpdate();
  }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

 private:
  void Log(const char* what) {
    // The tag "A" turns "Awake" into "A:Awake". Without a log nothing is recorded.
    if (log_) log_->push_back(tag_.empty() ? what : tag_ + ":" + what);
  }
  // Not owned; it has to outlive the component, since OnDestroy still writes to it.
  std::vector<std::string>* log_;
  std::string tag_;
};

// Runs the given functions from its lifecycle calls.
struct Hooks : Platform::Component {
  std::function<void(Hooks&)> awake, onEnable, onDisable, onDestroy;

 protected:
  void Awake() override { Run(awake); }
  void OnEnable() override { Run(onEnable); }
  void OnDisable() override { Run(onDisable); }
  void OnDestroy() override { Run(onDestroy); }

 private:
  void Run(const std::function<void(Hooks&)>& hook) {
    // Calling an empty std::function would throw, so hooks that are not set are skipped. The hook
    // runs in place, so it must not replace itself while running.
    if (hook) hook(*this);
  }
};

}  // namespace TestSupport
