#include "Platform/Web/WebBackend.h"

#include <SDL.h>
#include <emscripten.h>

#include <cmath>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "Platform/Core/Runtime.h"
#include "Platform/Frame/ScreenTree.h"
#include "Platform/Headless/Script.h"
#include "Platform/Io/Clipboard.h"
#include "Platform/Io/DataFolder.h"
#include "Platform/Io/Settings.h"
#include "Platform/Sdl/Mixer.h"
#include "Platform/Services/ShareSheet.h"
#include "Platform/Web/WebMixer.h"

namespace Platform::Web {
namespace {

WebBackend* g_current = nullptr;

// After this many frames in a row that drew nothing new, the page slows its
// frames to one every kIdleMilliseconds: a browser's animation frames cost
// far more than a native loop's sleep. Any input (web/page.js), a command or
// an animation brings the animation frames back at once.
constexpr int kQuietFrames = 30;
constexpr int kIdleMilliseconds = 100;

// The page's side of the clipboard: what the game copies goes to the
// browser's clipboard as well (allowed while the page has the focus).
EM_JS(void, WriteBrowserClipboard, (const char* text), {
  const value = UTF8ToString(text);
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(value).catch(function(e) { console.warn('clipboard: ' + e); });
  }
});

EM_JS(void, AnswerPage, (int id, int ok, const char* text), {
  if (Module.tavrenquilAnswer) Module.tavrenquilAnswer(id, !!ok, UTF8ToString(text));
});

EM_JS(void, FirstUsableFrame, (int frames), {
  if (Module.tavrenquilFirstFrame) Module.tavrenquilFirstFrame(frames);
});

EM_JS(int, BrowserCanShare, (), { return navigator.share ? 1 : 0; });

// The answer comes back through web_share_done: 0 shared, 1 cancelled by
// the player, 2 failed.
EM_JS(void, OpenBrowserShareSheet, (const char* subject, const char* text), {
  navigator.share({title : UTF8ToString(subject), text : UTF8ToString(text)})
      .then(function() { Module.ccall('web_share_done', null, ['number'], [0]); })
      .catch(function(e) {
        Module.ccall('web_share_done', null, ['number'], [e && e.name == 'AbortError' ? 1 : 2]);
      });
});

double Seconds() { return static_cast<double>(SDL_GetTicks64()) / 1000.0; }

}  // namespace

WebBackend::WebBackend(Runtime& runtime, Sdl::WindowBackend::Config config)
    : runtime_(runtime), window_(runtime, [&config] {
        // The page's style sizes the canvas; a window size unlike it tells
        // SDL to follow the style from then on, through every resize.
        config.size = PixelSize{1, 1};
        config.fullscreen = false;
        return config;
      }()) {}

WebBackend::~WebBackend() { Close(); }

WebBackend* WebBackend::Current() { return g_current; }

bool WebBackend::Open() {
  // The same renderer as a headless run: the page shows what a screenshot
  // there shows, pixel for pixel, and the canvas is a plain 2D one.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  Sdl::Mixer::Use(&BrowserMixer());
  if (!window_.Open()) return false;
  // A page may write the browser's clipboard but reads it back only with
  // the player's leave: what the game copied is kept here to be read.
  Io::Clipboard::UseDesktop({[this](const std::string& text) {
                               copied_ = text;
                               WriteBrowserClipboard(text.c_str());
                               return true;
                             },
                             [this]() -> std::optional<std::string> { return copied_; }});
  // Phones' browsers have the system's share sheet; desktop ones mostly
  // do not, and share through the clipboard as the native game does.
  if (BrowserCanShare()) {
    Services::ShareSheet::UseSystemSheet(
        [this](std::string_view subject, std::string_view text, const Services::ShareSheet::Callback& done) {
          if (shareDone_) return false;  // one sheet at a time
          shareDone_ = done;
          OpenBrowserShareSheet(std::string(subject).c_str(), std::string(text).c_str());
          return true;
        });
  }
  g_current = this;
  return true;
}

void WebBackend::Close() {
  if (g_current == this) g_current = nullptr;
  Services::ShareSheet::UseSystemSheet({});
  window_.Close();
}

int WebBackend::Run() {
  emscripten_set_main_loop_arg([](void* self) { static_cast<WebBackend*>(self)->Tick(); }, this, 0, true);
  return 0;  // not reached: the browser runs the frames from here on
}

void WebBackend::Command(int id, std::string_view line) {
  commands_.push_back({id, std::string(line)});
  Wake();
}

void WebBackend::Wake() {
  if (!idle_ || stopped_) return;
  idle_ = false;
  quietFrames_ = 0;
  emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
}

void WebBackend::Tick() {
  if (stopped_) return;
  try {
    if (!window_.Frame([this] { FeedCommands(); })) {
      // The game ended itself: what it keeps is written, and the page
      // shows the last picture.
      stopped_ = true;
      emscripten_cancel_main_loop();
      runtime_.Shutdown();
      Io::Settings::Save();
      return;
    }
  } catch (const std::exception& e) {
    std::cerr << "error: " << e.what() << '\n';
    stopped_ = true;
    emscripten_cancel_main_loop();
    return;
  }
  // One new picture while slowed down is a clock's tick; two in a row are
  // an animation, which gets every animation frame again.
  const bool drawn = window_.LastFrameDrawn();
  if ((drawn && drawnBefore_) || running_ || !commands_.empty()) {
    quietFrames_ = 0;
    Wake();
  } else if (drawn) {
    quietFrames_ = 0;
  } else if (++quietFrames_ >= kQuietFrames && !idle_) {
    idle_ = true;
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, kIdleMilliseconds);
  }
  drawnBefore_ = drawn;
  // A page can be closed at any moment, with no shutdown to save in: the
  // settings go to the data folder as soon as they change.
  Io::Settings::Save();
  ++frames_;
  // The start-up figure's end: the first picture with words on the screen,
  // the first screen past the bare start-up one.
  if (!shownUsable_ && window_.LastFrameDrawn()) {
    for (const auto& object : Frame::ScreenTree::Collect(runtime_)) {
      if (!object.text || object.text->empty() || !object.rect) continue;
      shownUsable_ = true;
      FirstUsableFrame(static_cast<int>(frames_));
      break;
    }
  }
}

void WebBackend::Finish(bool ok, const std::string& text) {
  const int id = *running_;
  running_.reset();
  AnswerPage(id, ok ? 1 : 0, text.c_str());
}

void WebBackend::ShareAnswered(int outcome) { shareOutcome_ = outcome; }

void WebBackend::FeedCommands() {
  Input& input = runtime_.GetInput();
  // The sheet answers between frames; the game hears it inside one.
  if (shareOutcome_ && shareDone_) {
    const auto done = std::move(shareDone_);
    shareDone_ = nullptr;
    const int outcome = *shareOutcome_;
    shareOutcome_.reset();
    done(outcome == 0   ? Services::ShareOutcome::Shared
         : outcome == 1 ? Services::ShareOutcome::Cancelled
                        : Services::ShareOutcome::Failed);
  }
  // The second half of a press or a key: it comes up a frame later.
  if (releaseNext_) input.FeedPointerUp(*releaseNext_);
  releaseNext_.reset();
  for (Key key : keysUpNext_) input.FeedKeyUp(key);
  keysUpNext_.clear();
  if (running_ && finishAfterRelease_) {
    finishAfterRelease_ = false;
    Finish(true, "");
    return;
  }
  if (running_) {
    if (Seconds() >= waitUntil_) Finish(true, "");
    return;
  }
  while (!commands_.empty() && !running_) {
    const Pending pending = commands_.front();
    commands_.pop_front();
    running_ = pending.id;
    if (!Start(pending)) break;
  }
}

bool WebBackend::Start(const Pending& pending) {
  using Kind = Headless::ScriptCommand::Kind;
  Input& input = runtime_.GetInput();
  const Screen& screen = runtime_.GetScreen();
  std::vector<Headless::ScriptCommand> parsed;
  try {
    parsed = Headless::Script::Parse(pending.line, "page").Commands();
  } catch (const Headless::Script::Error& e) {
    Finish(false, e.what());
    return true;
  }
  if (parsed.size() != 1) {
    Finish(false, "page: one command a call");
    return true;
  }
  const Headless::ScriptCommand& command = parsed.front();
  const auto tapAt = [&](Vec2 fromTopLeft) {
    const Vec2 point{fromTopLeft.x + 0.5f, static_cast<float>(screen.height) - fromTopLeft.y - 0.5f};
    input.FeedPointerDown(point);
    releaseNext_ = point;
    finishAfterRelease_ = true;
  };
  switch (command.kind) {
    case Kind::Tap:
      tapAt(command.point);
      return false;
    case Kind::Press: {
      const auto target = Frame::ScreenTree::FindPressable(runtime_, command.name);
      if (!target) {
        Finish(false, "press: nothing named '" + command.name + "' takes taps now");
        return true;
      }
      const Vec2 centre = target->rect->center();
      tapAt({std::floor(centre.x), std::floor(centre.y)});
      return false;
    }
    case Kind::Key:
    case Kind::Keys: {
      const std::vector<Key> keys = command.kind == Kind::Key ? std::vector<Key>{command.key} : command.keys;
      for (Key key : keys) input.FeedKeyDown(key);
      keysUpNext_ = keys;
      finishAfterRelease_ = true;
      return false;
    }
    case Kind::Wait:
      waitUntil_ = Seconds() + command.seconds;
      return false;
    case Kind::Frames:
      waitUntil_ = Seconds() + command.frames / 60.0;
      return false;
    case Kind::Tree:
      Finish(true, Frame::ScreenTree::ToJson(runtime_, Frame::ScreenTree::Collect(runtime_)));
      return true;
    case Kind::Clipboard:
      Finish(true, Io::Clipboard::GetText());
      return true;
    default:
      // screenshot is the page's own (the canvas), quit has no meaning here.
      Finish(false, "page: '" + pending.line + "' is not played in a page");
      return true;
  }
}

}  // namespace Platform::Web

extern "C" EMSCRIPTEN_KEEPALIVE void web_wake() {
  if (auto* backend = Platform::Web::WebBackend::Current()) backend->Wake();
}

// The page's word on its last store of the data folder into IndexedDB: an
// empty failure when it went through. The files were written whole into
// the page's memory already; a store that fails (the browser's quota, a
// private window) counts as a failed write, so that the player is told as
// for a full disk, and the next store that goes through makes up for it.
extern "C" EMSCRIPTEN_KEEPALIVE void web_storage_done(const char* failure) {
  constexpr const char* kStore = "the browser's storage";
  if (failure && *failure) {
    Platform::Io::DataFolder::NoteWrite(kStore, std::string(failure));
  } else {
    Platform::Io::DataFolder::NoteWrite(kStore, std::nullopt);
  }
  if (auto* backend = Platform::Web::WebBackend::Current()) backend->Wake();
}

extern "C" EMSCRIPTEN_KEEPALIVE void web_share_done(int outcome) {
  if (auto* backend = Platform::Web::WebBackend::Current()) backend->ShareAnswered(outcome);
}

extern "C" EMSCRIPTEN_KEEPALIVE void web_command(int id, const char* line) {
  if (auto* backend = Platform::Web::WebBackend::Current()) backend->Command(id, line);
}
