#include "Platform/Sdl/WindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Platform/Core/Changes.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/QuitSignal.h"
#include "Platform/Core/Runtime.h"
#include "Platform/Frame/FrameDrawer.h"
#include "Platform/Io/FileWriter.h"
#include "Platform/Render/DrawListPlayer.h"
#include "Platform/Render/Renderer.h"
#include "Platform/Sdl/Audio.h"
#include "Platform/Sdl/Picture.h"
#include "Platform/Sdl/System.h"

namespace Platform::Sdl {
namespace {

// A phone held upright; the window is this shape unless told otherwise.
constexpr int kPhoneWidth = 540;
constexpr int kPhoneHeight = 1170;
// A stall (a dragged window, a debugger) must not jump animations ahead.
constexpr double kMaxFrameSeconds = 0.25;
// The density desktops assume for one point per pixel.
constexpr float kBaseDpi = 160;

std::optional<Key> KeyOf(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  switch (code) {
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_F1:
      return Key::F1;
    case SDLK_F12:
      return Key::F12;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return Key::Shift;
    default:
      return std::nullopt;
  }
}

PixelSize DefaultWindowSize() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
    return {kPhoneWidth, kPhoneHeight};
  }
  const double scale = std::min(0.85 * usable.h / kPhoneHeight, 0.9 * usable.w / kPhoneWidth);
  return {std::max(1, static_cast<int>(kPhoneWidth * scale)),
          std::max(1, static_cast<int>(kPhoneHeight * scale))};
}

// Without a display SDL settles for an invisible offscreen window, and a
// game nobody can see would run on. Unless a driver is asked for, only the
// real ones are tried, and only those whose server is announced: probing a
// missing Wayland server prints its own complaint.
void ChooseVideoDrivers() {
#ifdef __linux__
  if (SDL_getenv("SDL_VIDEODRIVER")) return;
  std::string drivers;
  if (SDL_getenv("DISPLAY")) drivers += "x11,";
  if (SDL_getenv("WAYLAND_DISPLAY")) drivers += "wayland,";
  drivers += "kmsdrm";
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
#endif
}

// The GL driver's own name for what draws, from the renderer's context
// (current once SDL made the renderer); empty for renderers of other APIs.
std::string GlRendererName(const SDL_RendererInfo& info) {
  const std::string name = info.name ? info.name : "";
  if (name != "opengl" && name != "opengles2" && name != "opengles") return "";
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
  return text ? reinterpret_cast<const char*>(text) : "";
}

// Mesa's llvmpipe and softpipe, Google's SwiftShader, and what other
// drivers call themselves when no graphics processor is behind them.
bool IsSoftwareRasteriser(const std::string& glRenderer) {
  std::string lower;
  for (const char c : glRenderer) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* name : {"llvmpipe", "softpipe", "swiftshader", "software rasterizer", "swrast"}) {
    if (lower.find(name) != std::string::npos) return true;
  }
  return false;
}

// Whether the system shows a graphics processor's render node (Linux
// only; elsewhere there is taken to be one, and GL is asked).
bool HasRenderNode() {
#ifdef __linux__
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  }
  return false;
#else
  return true;
#endif
}

double Seconds(uint64_t ticks) {
  return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

bool WindowBackend::MakeSurfaceRenderer() {
  // SDL would otherwise show the surface through a GL texture: the cost
  // this renderer is chosen to avoid.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  renderer_ = renderer ? std::make_unique<Render::Renderer>(renderer) : nullptr;
  surfaceRenderer_ = renderer_ != nullptr;
  if (surface) surfaceSize_ = {surface->w, surface->h};
  return surfaceRenderer_;
}

bool WindowBackend::FollowSurface() {
  if (!surfaceRenderer_) return true;
  int width = 0, height = 0;
  SDL_GetWindowSizeInPixels(window_, &width, &height);
  if (width <= 0 || height <= 0 || PixelSize{width, height} == surfaceSize_) return true;
  renderer_.reset();
  return MakeSurfaceRenderer();
}

bool WindowBackend::ChooseRenderer() {
  const std::string& asked = config_.renderer;
  std::string why;
  // Without a render node no graphics processor can draw for us, and GL
  // would be a software rasteriser: asking it its name would cost a GL
  // start-up (a tenth of a second and 70 MB here) for a known answer.
  if (asked == "auto" && !HasRenderNode()) {
    why = "no graphics processor (no render node in /dev/dri)";
  } else if (asked != "software") {
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    SDL_RendererInfo info;
    const std::string gl = renderer && SDL_GetRendererInfo(renderer, &info) == 0 ? GlRendererName(info) : "";
    if (renderer) renderer_ = std::make_unique<Render::Renderer>(renderer);
    if (asked == "auto" && IsSoftwareRasteriser(gl)) {
      why = "GL is a software rasteriser here (" + gl + ")";
      renderer_.reset();
    } else if (renderer_) {
      return true;
    } else {
      why = "no GL renderer";
    }
  } else {
    why = "asked for by " + (config_.rendererFrom.empty() ? std::string("the caller") : config_.rendererFrom);
  }
  if (MakeSurfaceRenderer()) {
    std::cerr << "drawing in software into the window: " << why << '\n';
    return true;
  }
  // The last way left: SDL's own software renderer for the window.
  SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  renderer_ = renderer ? std::make_unique<Render::Renderer>(renderer) : nullptr;
  return renderer_ != nullptr;
}

void WindowBackend::Present() {
  if (!surfaceRenderer_) {
    SDL_RenderPresent(renderer_->Get());
    return;
  }
  SDL_RenderFlush(renderer_->Get());
  const Render::DrawListPlayer& player = renderer_->Player();
  if (player.PlayedWhole()) {
    SDL_UpdateWindowSurface(window_);
    return;
  }
  std::vector<SDL_Rect> rects;
  for (const auto& area : player.PlayedAreas()) {
    rects.push_back({area.left, area.top, area.right - area.left, area.bottom - area.top});
  }
  if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

WindowBackend::WindowBackend(Runtime& runtime, Config config) : runtime_(runtime), config_(config) {}

WindowBackend::~WindowBackend() { Close(); }

bool WindowBackend::Open() {
  // Our own handlers turn SIGINT and SIGTERM into a clean quit.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Touches arrive as fingers; the mouse events SDL would make of them too
  // would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  ChooseVideoDrivers();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << kNoDisplay << '\n';
    return false;
  }
  sdlStarted_ = true;

  PixelSize size = config_.size.value_or(DefaultWindowSize());
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config_.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Full screen is a request to the window manager, and without one
    // nobody grants it while SDL reports the screen's size all the same.
    // A window made as large as the screen is the screen either way.
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) size = {bounds.w, bounds.h};
  }
  window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             size.width, size.height, flags);
  if (!window_) {
    std::cerr << kNoDisplay << '\n';
    Close();
    return false;
  }
  // Without its icon the window is still the game: nothing to tell.
  if (!config_.icon.empty()) {
    if (const Picture icon = LoadPicture(config_.icon); icon.surface)
      SDL_SetWindowIcon(window_, icon.surface.get());
  }
  if (!ChooseRenderer()) {
    std::cerr << "cannot draw in the window: " << SDL_GetError() << '\n';
    Close();
    return false;
  }
  SDL_RendererInfo info;
  const bool known = SDL_GetRendererInfo(renderer_->Get(), &info) == 0;
  vsync_ = known && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  softwareRenderer_ = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0) refreshRate_ = mode.refresh_rate;
  connection_.Watch(window_);

  Platform::Frame::TrustChangeCount(runtime_, true);
  System::UseDesktop(true);
  // No sound device leaves the game silent; that is no reason to stop.
  if (!Audio::Open()) {
    std::cerr << "no sound device: playing without sound (" << Audio::Failure() << ")\n";
  }
  UpdateScreen();
  return true;
}

void WindowBackend::Close() {
  if (!sdlStarted_) return;
  Platform::Frame::TrustChangeCount(runtime_, false);
  System::UseDesktop(false);
  Audio::Close();
  connection_.Forget();
  renderer_.reset();
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  sdlStarted_ = false;
}

// The screen is what the renderer draws on, in its own pixels: on a
// high-density display more than the window's points, and whatever the
// window was granted rather than what was asked for.
void WindowBackend::UpdateScreen() {
  int width = 0, height = 0, windowWidth = 0, windowHeight = 0;
  SDL_GetRendererOutputSize(renderer_->Get(), &width, &height);
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  if (width <= 0 || height <= 0) return;  // minimised: keep the last size
  const int display = SDL_GetWindowDisplayIndex(window_);
  Screen& screen = runtime_.GetScreen();
  if (screen.width == width && screen.height == height && windowWidth_ == windowWidth && display_ == display)
    return;
  windowWidth_ = windowWidth;
  display_ = display;
  screen.width = width;
  screen.height = height;
  // SDL2 knows of no notch or rounded corner on a desktop.
  screen.safeArea = Rect{0, 0, static_cast<float>(width), static_cast<float>(height)};

  float dpi = 0;
  if (config_.dpi) {
    dpi = *config_.dpi;
  } else if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || !(dpi > 0)) {
    dpi = kBaseDpi * (windowWidth > 0 ? static_cast<float>(width) / static_cast<float>(windowWidth) : 1.0f);
  }
  screen.dpi = dpi;
}

Vec2 WindowBackend::FromWindowPoint(int x, int y) const {
  int windowWidth = 1, windowHeight = 1;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  const Screen& screen = runtime_.GetScreen();
  const float sx = static_cast<float>(screen.width) / static_cast<float>(std::max(windowWidth, 1));
  const float sy = static_cast<float>(screen.height) / static_cast<float>(std::max(windowHeight, 1));
  return {static_cast<float>(x) * sx, static_cast<float>(screen.height) - static_cast<float>(y) * sy};
}

bool WindowBackend::IsPointerFinger(const SDL_TouchFingerEvent& finger) const {
  return finger_ == finger.fingerId && fingerDevice_ == finger.touchId;
}

void WindowBackend::HandlePointer(const SDL_Event& event) {
  Input& input = runtime_.GetInput();
  const Screen& screen = runtime_.GetScreen();
  const auto fingerPoint = [&](const SDL_TouchFingerEvent& f) {
    return Vec2{f.x * static_cast<float>(screen.width), (1.0f - f.y) * static_cast<float>(screen.height)};
  };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || finger_) break;
      mouseHeld_ = true;
      input.FeedPointerDown(FromWindowPoint(event.button.x, event.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseHeld_)
        break;
      mouseHeld_ = false;
      input.FeedPointerUp(FromWindowPoint(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || finger_) break;
      input.FeedPointerMove(FromWindowPoint(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input.FeedWheel(event.wheel.preciseY * flip);
      break;
    }
    case SDL_FINGERDOWN:
      // Only a screen's touches press where they land. Some platforms also
      // report the fingers on a trackpad, which drives the mouse already; a
      // finger resting there would press and shut the mouse out.
      if (finger_ || mouseHeld_ || SDL_GetTouchDeviceType(event.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT)
        break;
      finger_ = event.tfinger.fingerId;
      fingerDevice_ = event.tfinger.touchId;
      input.FeedPointerDown(fingerPoint(event.tfinger));
      break;
    case SDL_FINGERMOTION:
      if (IsPointerFinger(event.tfinger)) input.FeedPointerMove(fingerPoint(event.tfinger));
      break;
    case SDL_FINGERUP:
      if (!IsPointerFinger(event.tfinger)) break;
      finger_.reset();
      input.FeedPointerUp(fingerPoint(event.tfinger));
      break;
    default:
      break;
  }
}

bool WindowBackend::ShouldPump(uint64_t now) {
  // A frame that changed or drew anything may have made Xlib read events
  // while it waited for an answer, where the connection no longer shows
  // them; and what SDL keeps up as it reads (a focus change it holds back,
  // the screen saver) is looked after a few times a second all the same.
  const bool quiet = Changes::Count() == changesSeen_ && !drawn_;
  changesSeen_ = Changes::Count();
  if (!connection_.Watched() || !quiet || Seconds(now - pumpedAt_) >= kPumpAtLeastEvery) return true;
  return connection_.HasEvents();
}

bool WindowBackend::PollEvents(bool pump) {
  Input& input = runtime_.GetInput();
  bool open = true;
  SDL_Event event;
  // One read of the display a frame; events handled here that make others
  // leave them for the next.
  if (pump) SDL_PumpEvents();
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    switch (event.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        // The window's picture may be gone; an unchanged frame is drawn anew.
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
            event.window.event == SDL_WINDOWEVENT_RESTORED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          renderer_->Player().Forget();
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          // Releases that happen elsewhere never reach us; nothing may stay
          // pressed, and nothing counts as clicked either.
          input.ReleaseAll();
          mouseHeld_ = false;
          finger_.reset();
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        // The renderer's textures are gone; cached text is drawn anew.
        renderer_->TexturesLost();
        break;
      case SDL_KEYDOWN:
        if (event.key.repeat) break;
        if (auto key = KeyOf(event.key.keysym.sym)) input.FeedKeyDown(*key);
        break;
      case SDL_KEYUP:
        if (auto key = KeyOf(event.key.keysym.sym)) input.FeedKeyUp(*key);
        break;
      default:
        HandlePointer(event);
        break;
    }
  }
  return open;
}

void WindowBackend::PaceFrame(uint64_t frameStart, bool presented) const {
  const int fps = config_.fps.value_or(runtime_.GetTime().TargetFrameRate());
  if (fps <= 0) return;
  // A display known to refresh near our pace sets it by itself when a frame
  // is presented; one that runs well above it, or does not say, and a frame
  // not presented at all, get our own pacing.
  if (presented && vsync_ && refreshRate_ > 0 && refreshRate_ <= fps + 5) return;
  const double left = 1.0 / fps - Seconds(SDL_GetPerformanceCounter() - frameStart);
  if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
}

bool WindowBackend::Frame(const std::function<void()>& afterEvents) {
  if (QuitSignal::Received() != 0 || runtime_.QuitRequested()) return false;
  const uint64_t frameStart = SDL_GetPerformanceCounter();
  if (start_ == 0) start_ = frameStart;
  frameStart_ = frameStart;
  readDisplay_ = ShouldPump(frameStart);
  if (readDisplay_) pumpedAt_ = frameStart;
  drawn_ = false;
  runtime_.GetInput().BeginFrame();
  if (!PollEvents(readDisplay_)) return false;
  if (afterEvents) afterEvents();
  // The window's size and display change only with word from the display,
  // so a frame that read none keeps them.
  if (readDisplay_) {
    if (!FollowSurface()) {
      std::cerr << "cannot draw in the window: " << SDL_GetError() << '\n';
      drawFailed_ = true;
      return false;
    }
    // Asked every frame that read the display rather than told by a size
    // event: a move to a display of another density changes the drawing
    // size without one.
    UpdateScreen();
  }

  const int fps = config_.fps.value_or(std::max(runtime_.GetTime().TargetFrameRate(), 1));
  const double dt = previous_ == 0 ? 1.0 / fps : std::min(Seconds(frameStart - previous_), kMaxFrameSeconds);
  previous_ = frameStart;
  if (config_.advanceClock) Clock::Advance(std::chrono::duration<double>(dt));
  // Saves finished since the last frame: a failure reaches the game now.
  Io::FileWriter::Collect();
  runtime_.Step(dt, Seconds(frameStart - start_));
  // A quiet game leaves nothing to mix: its sound device rests until the next sound.
  Audio::RestWhenQuiet();

  // A frame like the last one is neither drawn nor presented; the loop
  // still keeps its pace.
  drawn_ = Platform::Frame::DrawFrame(runtime_, *renderer_, config_.background,
                                      softwareRenderer_ ? SDL_GetWindowSurface(window_) : nullptr);
  if (drawn_) Present();
  return true;
}

SDL_Renderer* WindowBackend::Renderer() const { return renderer_ ? renderer_->Get() : nullptr; }

int WindowBackend::ExitCode() const {
  if (drawFailed_) return 1;
  if (const int signal = QuitSignal::Received()) return 128 + signal;
  return runtime_.QuitRequested() ? runtime_.ExitCode() : 0;
}

int WindowBackend::Run() {
  // Each run counts its frames and its time afresh.
  start_ = 0;
  previous_ = 0;
  for (int64_t frames = 0; !(config_.frameLimit && frames >= *config_.frameLimit) && Frame(); ++frames) {
    PaceFrame(frameStart_, drawn_);
  }
  return ExitCode();
}

}  // namespace Platform::Sdl
