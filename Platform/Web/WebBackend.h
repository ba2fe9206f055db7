#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Core/Backend.h"
#include "Platform/Core/Input.h"
#include "Platform/Core/Math.h"
#include "Platform/Sdl/WindowBackend.h"
#include "Platform/Services/ShareSheet.h"

namespace Platform {
class Runtime;
}

namespace Platform::Web {

// The game in a browser page: the window backend's frames on the page's
// canvas, run by the browser's animation frames instead of a loop of ours.
// The canvas follows the page's size. The page may drive the game with the
// headless script language (WebBackend::Command), one line at a time, each
// answered once it has played out.
class WebBackend : public Backend {
 public:
  WebBackend(Runtime& runtime, Sdl::WindowBackend::Config config);
  ~WebBackend() override;

  bool Open() override;
  // Hands the frames to the browser and never returns: emscripten leaves
  // main's frame where it is (a simulated endless loop), so what main and
  // Application made lives on with the page.
  int Run() override;
  void Close() override;

  // Queues one script line; the page is told its outcome with the id (see
  // web/page.js). Lines that wait (wait, a press's release) play out over
  // the following frames.
  void Command(int id, std::string_view line);

  // What the browser's share sheet answered (0 shared, 1 cancelled, 2
  // failed); the game is told in the next frame.
  void ShareAnswered(int outcome);

  // Back to the browser's animation frames after an idle spell (input came).
  void Wake();

  static WebBackend* Current();

 private:
  struct Pending {
    int id = 0;
    std::string line;
  };
  void Tick();
  // Feeds queued input after the frame's events; false while a command
  // still plays out.
  void FeedCommands();
  bool Start(const Pending& pending);
  void Finish(bool ok, const std::string& text);

  Runtime& runtime_;
  Sdl::WindowBackend window_;
  std::deque<Pending> commands_;
  std::optional<int> running_;  // the id of the command playing out
  double waitUntil_ = 0;        // seconds on the frame clock
  std::optional<Vec2> releaseNext_;
  std::vector<Key> keysUpNext_;
  bool finishAfterRelease_ = false;
  bool stopped_ = false;
  int64_t frames_ = 0;
  int quietFrames_ = 0;  // frames in a row that drew nothing new
  bool idle_ = false;    // frames slowed down
  bool drawnBefore_ = false;
  std::string copied_;  // the game's clipboard
  std::function<void(Services::ShareOutcome)> shareDone_;
  std::optional<int> shareOutcome_;
  bool shownUsable_ = false;
};

}  // namespace Platform::Web
