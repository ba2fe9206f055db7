#include "Platform/Sdl/WindowBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Runtime.h"
#include "Platform/Io/Resources.h"

namespace Platform::Sdl {
namespace {

class PointerProbe : public Component {
 public:
  std::vector<std::string>* log = nullptr;

 protected:
  void Update() override {
    const Input& input = GetRuntime().GetInput();
    const Vec2 p = input.PointerPosition();
    const std::string at = "(" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + ")";
    std::string line;
    if (input.PointerDown()) line += " down" + at;
    if (input.PointerUp()) line += " up" + at;
    if (!input.PointerDown() && !input.PointerUp()) line += " at" + at;
    for (Key key : input.KeysDown()) line += " key(" + std::string(KeyName(key)) + ")";
    if (input.WheelDelta() != 0) line += " wheel(" + std::to_string(int(input.WheelDelta())) + ")";
    log->push_back(line);
  }
};

// SDL's dummy video driver gives a real window backend without a display;
// events pushed into its queue arrive as a player's would.
struct WindowBackendTest : ::testing::Test {
  Runtime runtime;
  std::vector<std::string> log;
  std::unique_ptr<WindowBackend> backend;

  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    runtime.SetRethrowFailures(true);
    WindowBackend::Config config;
    config.size = PixelSize{200, 400};
    config.frameLimit = 1;
    backend = std::make_unique<WindowBackend>(runtime, config);
    if (!backend->Open()) GTEST_SKIP() << "no dummy video driver";
    // The dummy driver has no touch screen. SDL's stand-in touch device for
    // the mouse is a direct one, like a screen, and this hint registers it.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    ASSERT_EQ(SDL_GetTouchDeviceType(kScreen), SDL_TOUCH_DEVICE_DIRECT);
    runtime.RegisterScene(
        "Probe", [this](Scene& s) { s.CreateObject("Probe").AddComponent<PointerProbe>().log = &log; });
    runtime.LoadSceneNow("Probe");
  }
  void TearDown() override {
    runtime.Shutdown();
    backend.reset();
    ::unsetenv("SDL_VIDEODRIVER");
  }

  static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  static constexpr SDL_TouchID kScreen = SDL_MOUSE_TOUCHID;
  // Any device that SDL does not report as direct, as a trackpad.
  static constexpr SDL_TouchID kTrackpad = 77;

  static void Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = kScreen) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  static void KeyDown(SDL_Keycode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    SDL_PushEvent(&e);
  }
  void Frame() { EXPECT_EQ(backend->Run(), 0); }
};

// The icon is the window's dress, not the game: one that cannot be read
// leaves the desktop's own in its place.
TEST(WindowBackendIconTest, TheWindowOpensWithItsTitleWhateverBecomesOfTheIcon) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::filesystem::path shipped = Io::Resources::Locate("Icons\\128x128.png");
  ASSERT_FALSE(shipped.empty());
  for (const std::filesystem::path& icon :
       {shipped, shipped.parent_path() / "missing.png", Io::Resources::Locate("PixelFont\\pixelfont"),
        std::filesystem::path()}) {
    SCOPED_TRACE(icon);
    Runtime runtime;
    WindowBackend::Config config;
    config.size = PixelSize{200, 400};
    config.frameLimit = 1;
    config.title = "Pixel Title";
    config.icon = icon;
    WindowBackend backend(runtime, config);
    if (!backend.Open()) GTEST_SKIP() << "no dummy video driver";
    EXPECT_STREQ(SDL_GetWindowTitle(backend.Window()), "Pixel Title");
    backend.Close();
    runtime.Shutdown();
  }
  ::unsetenv("SDL_VIDEODRIVER");
}

TEST_F(WindowBackendTest, TheScreenIsTheWindowInPixels) {
  const Screen& screen = runtime.GetScreen();
  EXPECT_EQ(screen.width, 200);
  EXPECT_EQ(screen.height, 400);
  EXPECT_EQ(screen.safeArea, (Rect{0, 0, 200, 400}));
  EXPECT_GT(screen.dpi, 0);
}

TEST_F(WindowBackendTest, TheScreenFollowsTheSizeTheWindowHasNotTheOneItWasTold) {
  SDL_SetWindowSize(backend->Window(), 300, 500);
  // Not every change of the drawing size comes with an event (a move to a
  // display of another density does not).
  SDL_FlushEvent(SDL_WINDOWEVENT);
  Frame();
  EXPECT_EQ(runtime.GetScreen().width, 300);
  EXPECT_EQ(runtime.GetScreen().height, 500);
  EXPECT_EQ(runtime.GetScreen().safeArea, (Rect{0, 0, 300, 500}));
  // A size event says what someone asked for; the drawing size is the truth.
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.windowID = SDL_GetWindowID(backend->Window());
  e.window.data1 = 999;
  e.window.data2 = 999;
  SDL_PushEvent(&e);
  Frame();
  EXPECT_EQ(runtime.GetScreen().width, 300);
  EXPECT_EQ(runtime.GetScreen().height, 500);
}

TEST_F(WindowBackendTest, MouseAndTouchBecomeOnePointerFromTheLowerLeft) {
  Mouse(SDL_MOUSEBUTTONDOWN, 20, 100);
  KeyDown(SDLK_q);
  KeyDown(SDLK_RETURN);
  Frame();
  Mouse(SDL_MOUSEBUTTONDOWN, 150, 150, SDL_TOUCH_MOUSEID);  // SDL's copy of a touch
  Mouse(SDL_MOUSEBUTTONUP, 30, 100);
  Frame();
  Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f);
  Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);  // a second finger is not the pointer
  Frame();
  Finger(SDL_FINGERUP, 8, 0.9f, 0.9f);
  Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
  Frame();
  Finger(SDL_FINGERUP, 7, 0.5f, 0.75f);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = -2;
  wheel.wheel.y = -2;
  SDL_PushEvent(&wheel);
  Frame();

  const std::vector<std::string> expected = {
      " down(20,300) key(q) key(return)", " up(30,300)", " down(50,300)", " at(100,200)",
      " up(100,100) wheel(-2)",
  };
  EXPECT_EQ(log, expected);
}

TEST_F(WindowBackendTest, TrackpadFingersNeitherPressNorShutTheMouseOut) {
  Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, kTrackpad);
  Frame();
  Mouse(SDL_MOUSEBUTTONDOWN, 20, 100);
  Finger(SDL_FINGERMOTION, 1, 0.9f, 0.9f, kTrackpad);
  Frame();
  Mouse(SDL_MOUSEBUTTONUP, 30, 100);
  Frame();
  Finger(SDL_FINGERDOWN, 1, 0.25f, 0.25f);  // the same finger id, on the screen
  Finger(SDL_FINGERUP, 1, 0.5f, 0.5f, kTrackpad);
  Frame();
  Finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
  Frame();

  const std::vector<std::string> expected = {" at(0,0)", " down(20,300)", " up(30,300)", " down(50,300)",
                                             " up(100,200)"};
  EXPECT_EQ(log, expected);
}

TEST_F(WindowBackendTest, ClosingTheWindowEndsTheRun) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_EQ(backend->Run(), 0);
  EXPECT_TRUE(log.empty());  // no frame after the close
}

#ifdef TAVRENQUIL_WATCH_X11
}  // namespace
}  // namespace Platform::Sdl

// Last, for Xlib's macros (CurrentTime, None, True) would stand in for the
// engine's names.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef __SANITIZE_ADDRESS__
// D-Bus, which SDL opens on X11, keeps a buffer to the end of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

namespace Platform::Sdl {
namespace {

// Xvfb on a display number of its own, for one test; not started where it
// is not installed.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int pipe_[2];
    if (pipe(pipe_) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(pipe_[0]);
      const std::string fd = std::to_string(pipe_[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "640x800x24",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(pipe_[1]);
    // Xvfb writes the number it took once it listens.
    std::string number;
    pollfd out{pipe_[0], POLLIN, 0};
    char c = 0;
    while (pid_ > 0 && poll(&out, 1, 20000) > 0 && read(pipe_[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipe_[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~VirtualDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  const std::string& Name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// On a real display, a frame in which nothing happened does not ask for the
// display's events; a key that comes after such frames is still there in
// the first frame after it.
TEST(WindowOnADisplayTest, QuietFramesLeaveTheDisplayUnreadAndTheNextKeyStillArrives) {
  const VirtualDisplay display;
  if (display.Name().empty()) GTEST_SKIP() << "no Xvfb";
  ::setenv("DISPLAY", display.Name().c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "x11", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  {
    Runtime runtime;
    runtime.SetRethrowFailures(true);
    std::vector<std::string> log;
    runtime.RegisterScene(
        "Probe", [&log](Scene& s) { s.CreateObject("Probe").AddComponent<PointerProbe>().log = &log; });
    WindowBackend::Config config;
    config.size = PixelSize{200, 400};
    WindowBackend backend(runtime, config);
    ASSERT_TRUE(backend.Open());
    runtime.LoadSceneNow("Probe");
    // The window is mapped, shown and drawn, and then nothing happens.
    int quiet = 0;
    for (int i = 0; i < 400 && quiet < 5; ++i) {
      ASSERT_TRUE(backend.Frame());
      quiet = backend.LastFrameReadDisplay() ? 0 : quiet + 1;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(quiet, 5) << "the display never went quiet";
    log.clear();

    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(backend.Window(), &info));
    Display* other = XOpenDisplay(display.Name().c_str());
    ASSERT_NE(other, nullptr);
    XKeyEvent key{};
    key.type = KeyPress;
    key.display = other;
    key.window = info.info.x11.window;
    key.root = DefaultRootWindow(other);
    key.time = CurrentTime;
    key.same_screen = True;
    key.keycode = XKeysymToKeycode(other, XK_a);
    XSendEvent(other, key.window, True, KeyPressMask, reinterpret_cast<XEvent*>(&key));
    XSync(other, False);
    XCloseDisplay(other);

    // Once the key waits on the window's connection, the next frame reads
    // it: it has the key, read because the connection had something, not
    // because a frame was due to read anyway.
    pollfd connection{ConnectionNumber(info.info.x11.display), POLLIN, 0};
    ASSERT_EQ(poll(&connection, 1, 2000), 1);
    ASSERT_TRUE(backend.Frame());
    EXPECT_TRUE(backend.LastFrameReadDisplay());
    bool arrived = false;
    for (const std::string& line : log) arrived = arrived || line.find("key(a)") != std::string::npos;
    EXPECT_TRUE(arrived);
    backend.Close();
    runtime.Shutdown();
  }
  ::unsetenv("SDL_VIDEODRIVER");
  ::unsetenv("DISPLAY");
}
#endif

}  // namespace
}  // namespace Platform::Sdl
