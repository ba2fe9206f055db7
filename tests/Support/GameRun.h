#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Core/AppOptions.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Runtime.h"
#include "Platform/Sdl/Audio.h"
#include "Scenes/GameScenes.h"

namespace TestSupport {

struct HarnessScreen {
  int width = 1080;
  int height = 2340;
  Platform::Rect safeArea{0, 0, 1080, 2340};
};

// The whole game in this process, headless, as the program starts it: the
// game's command line, its scenes, the start-up scene built. Frames have a
// fixed length and take input of the test's own making; failures anywhere
// in the frame loop fail the test. The data folder is the test's own
// (ScopedDataFolder), and outlives a run, as a player's does.
class GameRun {
 public:
  struct Setup {
    std::vector<std::string> args;
    // The screen in pixels and its safe area; without one, the runtime's own.
    std::optional<HarnessScreen> screen = HarnessScreen();
    // The audio device silent, writing down every sound; without it, audio
    // opens as the program's would, at the first sound.
    bool silentAudio = true;
    // The command line refused as the program refuses it before it starts.
    bool checkOptions = false;
  };

  explicit GameRun(double frame = 1.0 / 60.0) : frame_(frame) {}
  ~GameRun() { Close(); }
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // Ends a run under way first. No frame has run when it returns.
  void Launch(const Setup& setup) {
    Close();
    options_ = std::make_unique<Platform::AppOptions>();
    Scenes::RegisterGameOptions(*options_);
    if (auto fault = options_->Parse(setup.args)) throw std::runtime_error(*fault);
    if (setup.checkOptions) {
      if (auto fault = Scenes::CheckGameOptions(*options_)) throw std::runtime_error(*fault);
    }
    Platform::AppOptions::SetCurrent(options_.get());
    runtime_ = std::make_unique<Platform::Runtime>();
    runtime_->SetRethrowFailures(true);
    if (setup.screen) {
      Platform::Screen& s = runtime_->GetScreen();
      s.width = setup.screen->width;
      s.height = setup.screen->height;
      s.safeArea = setup.screen->safeArea;
    }
    if (setup.silentAudio) Platform::Sdl::Audio::OpenSilent();
    closesAudio_ = setup.silentAudio;
    Scenes::RegisterGameScenes(*runtime_);
    runtime_->LoadSceneNow(Scenes::kStartupScene);
  }

  void Close() {
    runtime_.reset();
    if (closesAudio_) Platform::Sdl::Audio::Close();
    closesAudio_ = false;
    Platform::AppOptions::SetCurrent(nullptr);
  }

  Platform::Runtime& Runtime() { return *runtime_; }
  const Platform::Runtime& Runtime() const { return *runtime_; }
  double FrameLength() const { return frame_; }

  // One frame with input of the test's own making.
  void Step(const std::function<void(Platform::Input&)>& feed) {
    Platform::Input& input = runtime_->GetInput();
    input.BeginFrame();
    feed(input);
    runtime_->Step(frame_, runtime_->GetTime().RealTimeSinceStartup() + frame_);
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) Step([](Platform::Input&) {});
  }
  // Steps until the predicate holds; false when it never did within the limit.
  bool RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  // A tap at a screen point (pixels, lower-left origin): press, then release
  // in the next frame.
  void Tap(Platform::Vec2 at) {
    Step([at](Platform::Input& input) { input.FeedPointerDown(at); });
    Step([at](Platform::Input& input) { input.FeedPointerUp(at); });
  }

 private:
  double frame_;
  bool closesAudio_ = false;
  std::unique_ptr<Platform::AppOptions> options_;
  std::unique_ptr<Platform::Runtime> runtime_;
};

}  // namespace TestSupport
