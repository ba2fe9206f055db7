#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Backend.h"
#include "Platform/Core/Input.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Time.h"
#include "Platform/Headless/Script.h"

namespace Platform {
class Runtime;
}

namespace Platform::Headless {

class OffscreenTarget;

// Runs frames without a display or a sound device: every frame lasts the
// same time, input comes from a script (or from calls, in tests), and the
// screen is drawn only when a screenshot is asked for.
class HeadlessBackend : public Backend {
 public:
  struct Config {
    double frameDuration = 1.0 / 60.0;
    // Moves the replaced local clock on by each frame's duration (--now).
    bool advanceClock = false;
    std::optional<int> frameLimit;
    Screen screen;
    Color background{0, 0, 0, 1};  // where no camera draws
  };

  HeadlessBackend(Runtime& runtime, Config config, std::optional<Script> script = std::nullopt);
  ~HeadlessBackend() override;

  bool Open() override;
  // Plays the script, or without one runs frames until the game quits;
  // either way no further than the frame limit. Then, unless the script
  // failed, goes on with frames without input while the runtime's exit is
  // held (see Runtime::HoldExit).
  int Run() override;
  void Close() override;

  // ---- Stepping by hand ----
  // One frame, with the input queued for it.
  void Frame();
  void Frames(int count);
  // A press in this frame on the screen pixel counted from the top-left
  // corner (as in a screenshot), and its release in the next frame.
  void Tap(Vec2 fromTopLeft);
  // A key goes down for one frame.
  void PressKey(Key key);
  // Keys go down in one frame, in this order, and come up in the next.
  void PressKeys(const std::vector<Key>& keys);
  // A key stays down for frames until that much time has passed.
  void Hold(Key key, double seconds);
  // Frames until at least that much time has passed.
  void Wait(double seconds);
  // Draws the current frame and saves it; returns what went wrong.
  std::optional<std::string> Screenshot(const std::filesystem::path& file);
  // Draws the screen as it is now onto the offscreen target.
  std::optional<std::string> Draw();
  // Writes the clipboard's text, byte for byte; returns what went wrong.
  std::optional<std::string> SaveClipboard(const std::filesystem::path& file) const;
  // Writes what is on screen as JSON; returns what went wrong.
  std::optional<std::string> WriteTree(const std::filesystem::path& file);
  // Taps the centre of the first object of that name or path that takes
  // taps now; says so when there is none.
  std::optional<std::string> Press(std::string_view name);

  // The game asked to quit, a signal came or the frame limit is reached.
  bool Stopped() const;
  int64_t FramesRun() const { return framesRun_; }
  int FramesFor(double seconds) const;

 private:
  void StepFrame();
  void Drain();
  // Runs one command; false when it failed (and said why).
  bool Execute(const ScriptCommand& command);
  void DeliverPendingRelease();
  int ExitCode(bool failed) const;

  Runtime& runtime_;
  Config config_;
  std::optional<Script> script_;
  std::unique_ptr<OffscreenTarget> target_;
  int64_t framesRun_ = 0;
  double elapsed_ = 0;
  std::optional<Vec2> pressNow_, releaseNext_;  // lower-left pixels
  std::vector<Key> keysDownNow_, keysUpNext_;
};

}  // namespace Platform::Headless
