#include "Platform/Headless/HeadlessBackend.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <iostream>
#include <thread>

#include "Platform/Core/Clock.h"
#include "Platform/Core/QuitSignal.h"
#include "Platform/Core/Runtime.h"
#include "Platform/Frame/FrameDrawer.h"
#include "Platform/Frame/ScreenTree.h"
#include "Platform/Headless/OffscreenTarget.h"
#include "Platform/Headless/OutputFile.h"
#include "Platform/Io/Clipboard.h"
#include "Platform/Io/FileWriter.h"

namespace Platform::Headless {

HeadlessBackend::HeadlessBackend(Runtime& runtime, Config config, std::optional<Script> script)
    : runtime_(runtime), config_(config), script_(std::move(script)) {}

HeadlessBackend::~HeadlessBackend() = default;

bool HeadlessBackend::Open() {
  runtime_.GetScreen() = config_.screen;
  return true;
}

void HeadlessBackend::Close() { target_.reset(); }

bool HeadlessBackend::Stopped() const {
  return QuitSignal::Received() != 0 || runtime_.QuitRequested() ||
         (config_.frameLimit && framesRun_ >= *config_.frameLimit);
}

int HeadlessBackend::FramesFor(double seconds) const {
  // The small allowance keeps 0.5 s at 60 frames a second to 30 frames
  // whatever the rounding of 1/60.
  return static_cast<int>(std::ceil(seconds / config_.frameDuration - 1e-6));
}

void HeadlessBackend::Frame() {
  if (Stopped()) return;
  StepFrame();
}

void HeadlessBackend::StepFrame() {
  Input& input = runtime_.GetInput();
  input.BeginFrame();
  if (releaseNext_) input.FeedPointerUp(*releaseNext_);
  releaseNext_.reset();
  for (Key key : keysUpNext_) input.FeedKeyUp(key);
  keysUpNext_.clear();
  if (pressNow_) {
    input.FeedPointerDown(*pressNow_);
    releaseNext_ = pressNow_;
    pressNow_.reset();
  }
  for (Key key : keysDownNow_) input.FeedKeyDown(key);
  keysDownNow_.clear();

  const double dt = config_.frameDuration;
  if (config_.advanceClock) Clock::Advance(std::chrono::duration<double>(dt));
  elapsed_ += dt;
  runtime_.Step(dt, elapsed_);
  // A headless run repeats exactly: what the frame handed the file writer
  // is on the disk, and its outcome noted, before the next frame.
  Io::FileWriter::Finish();
  ++framesRun_;
}

void HeadlessBackend::Frames(int count) {
  for (int i = 0; i < count && !Stopped(); ++i) Frame();
}

void HeadlessBackend::DeliverPendingRelease() {
  if (releaseNext_ || !keysUpNext_.empty()) Frame();
}

void HeadlessBackend::Tap(Vec2 fromTopLeft) {
  // A press in the frame that releases the previous one would read as a
  // release at the new point.
  if (releaseNext_) Frame();
  // The middle of the pixel the point names.
  pressNow_ =
      Vec2{fromTopLeft.x + 0.5f, static_cast<float>(runtime_.GetScreen().height) - fromTopLeft.y - 0.5f};
  Frame();
}

void HeadlessBackend::PressKey(Key key) { PressKeys({key}); }

void HeadlessBackend::PressKeys(const std::vector<Key>& keys) {
  keysDownNow_.insert(keysDownNow_.end(), keys.begin(), keys.end());
  Frame();
  keysUpNext_.insert(keysUpNext_.end(), keys.begin(), keys.end());
}

void HeadlessBackend::Hold(Key key, double seconds) {
  keysDownNow_.push_back(key);
  Frames(std::max(1, FramesFor(seconds)));
  keysUpNext_.push_back(key);
}

void HeadlessBackend::Wait(double seconds) { Frames(FramesFor(seconds)); }

std::optional<std::string> HeadlessBackend::Screenshot(const std::filesystem::path& file) {
  if (auto fault = Draw()) return fault;
  return target_->SavePng(file);
}

std::optional<std::string> HeadlessBackend::Draw() {
  const Screen& screen = runtime_.GetScreen();
  try {
    if (!target_ || target_->Width() != screen.width || target_->Height() != screen.height) {
      target_.reset();
      target_ = std::make_unique<OffscreenTarget>(screen.width, screen.height);
    }
  } catch (const std::exception& e) { return e.what(); }
  Platform::Frame::DrawFrame(runtime_, target_->Renderer(), config_.background, target_->Surface());
  // The renderer batches its commands; this runs them.
  SDL_RenderFlush(target_->Renderer().Get());
  return std::nullopt;
}

std::optional<std::string> HeadlessBackend::SaveClipboard(const std::filesystem::path& file) const {
  if (auto fault = WriteOutputFile(file, Io::Clipboard::GetText()))
    return "cannot write " + file.string() + ": " + *fault;
  return std::nullopt;
}

std::optional<std::string> HeadlessBackend::WriteTree(const std::filesystem::path& file) {
  const std::string json = Frame::ScreenTree::ToJson(runtime_, Frame::ScreenTree::Collect(runtime_));
  if (auto fault = WriteOutputFile(file, json)) return "tree: cannot write " + file.string() + ": " + *fault;
  return std::nullopt;
}

std::optional<std::string> HeadlessBackend::Press(std::string_view name) {
  // A release still owed to an earlier tap goes first, so that the tree is
  // read as the player would see it now.
  DeliverPendingRelease();
  const auto target = Frame::ScreenTree::FindPressable(runtime_, name);
  if (!target) return "press: nothing named '" + std::string(name) + "' takes taps now";
  const Vec2 centre = target->rect->center();
  Tap({std::floor(centre.x), std::floor(centre.y)});
  return std::nullopt;
}

bool HeadlessBackend::Execute(const ScriptCommand& command) {
  using Kind = ScriptCommand::Kind;
  switch (command.kind) {
    case Kind::Tap:
      Tap(command.point);
      break;
    case Kind::Key:
      PressKey(command.key);
      break;
    case Kind::Keys:
      PressKeys(command.keys);
      break;
    case Kind::Hold:
      Hold(command.key, command.seconds);
      break;
    case Kind::Wait:
      Wait(command.seconds);
      break;
    case Kind::Frames:
      Frames(command.frames);
      break;
    case Kind::Screenshot:
      if (auto fault = Screenshot(command.file)) {
        std::cerr << script_->Name() << ":" << command.line << ": " << *fault << '\n';
        return false;
      }
      break;
    case Kind::Draw:
      if (auto fault = Draw()) {
        std::cerr << script_->Name() << ":" << command.line << ": " << *fault << '\n';
        return false;
      }
      break;
    case Kind::Clipboard:
      if (auto fault = SaveClipboard(command.file)) {
        std::cerr << script_->Name() << ":" << command.line << ": " << *fault << '\n';
        return false;
      }
      break;
    case Kind::Tree:
      if (auto fault = WriteTree(command.file)) {
        std::cerr << script_->Name() << ":" << command.line << ": " << *fault << '\n';
        return false;
      }
      break;
    case Kind::Press:
      if (auto fault = Press(command.name)) {
        std::cerr << script_->Name() << ":" << command.line << ": " << *fault << '\n';
        return false;
      }
      break;
    case Kind::Now:
      // Only a clock that moves with the frames may be set: the system's
      // own clock is the machine's, not the run's.
      if (!config_.advanceClock) {
        std::cerr << script_->Name() << ":" << command.line
                  << ": now: the run needs --now to set the clock\n";
        return false;
      }
      Clock::UseManual(command.reading);
      break;
    case Kind::Screen: {
      // As a window resized or a phone turned: the whole screen is safe.
      Screen& screen = runtime_.GetScreen();
      screen.width = command.width;
      screen.height = command.height;
      screen.safeArea = Rect{0, 0, static_cast<float>(command.width), static_cast<float>(command.height)};
      break;
    }
    case Kind::Quit:
      break;
  }
  return true;
}

void HeadlessBackend::Drain() {
  // Frames here run no faster than about one a millisecond: they only wait
  // for the network, and a spinning loop would starve the very server a
  // test runs beside the game.
  while (QuitSignal::Received() == 0 && runtime_.ExitHeld()) {
    StepFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

int HeadlessBackend::Run() {
  bool failed = false;
  if (script_) {
    for (const ScriptCommand& command : script_->Commands()) {
      if (Stopped()) break;
      if (command.kind == ScriptCommand::Kind::Quit) break;
      if (!Execute(command)) {
        failed = true;
        break;
      }
    }
    // A tap's release belongs to it: most buttons act on the release.
    if (!failed) DeliverPendingRelease();
  } else {
    while (!Stopped()) Frame();
  }
  // What the run set off reaches its end, so a scripted run against a
  // server has the same outcome however fast its frames ran.
  if (!failed) Drain();
  return ExitCode(failed);
}

int HeadlessBackend::ExitCode(bool failed) const {
  if (const int signal = QuitSignal::Received()) return 128 + signal;
  if (failed) return 1;
  if (runtime_.FailureCount() > 0) {
    std::cerr << runtime_.FailureCount() << " error(s) during the run\n";
    return 1;
  }
  return runtime_.QuitRequested() ? runtime_.ExitCode() : 0;
}

}  // namespace Platform::Headless
