/*
 * Plays scripts and bare frames through a HeadlessBackend and checks what is left behind: the
 * input seen in each frame, frame counts, exit codes, the clock and a PNG file. Play parses a
 * script, opens the backend, loads the Probe scene, runs and closes, while the probe in that scene
 * appends a line to the fixture's log on each update. Tests that need a quit, a held exit or a
 * failure build their own Runtime, so the fixture's one stays untouched by them. The Clock is
 * shared by the whole process and is put back after each test.
 */
#include "Platform/Headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/Clock.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Runtime.h"

namespace Platform::Headless {
namespace {

// Writes what the input said in each frame, one line a frame.
class InputProbe : public Component {
 public:
  // Not checked in Update, so it has to be set straight after AddComponent, before the first frame
  // runs.
  std::vector<std::string>* log = nullptr;

 protected:
  void Update() override {
    const Input& input = GetRuntime().GetInput();
    std::string line = std::to_string(GetRuntime().GetTime().FrameCount()) + ":";
    const Vec2 p = input.PointerPosition();
    if (input.PointerDown())
      line += " down(" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + ")";
    if (input.PointerUp()) line += " up(" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + ")";
    // Keys that went down come in the order the input reports them, while the loop below walks the
    // Key values. That is why "keys c a b" logs key(c) key(a) key(b) but held(a) held(b) held(c).
    for (Key key : input.KeysDown()) line += " key(" + std::string(KeyName(key)) + ")";
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
      if (input.KeyHeld(static_cast<Key>(k)))
        line += " held(" + std::string(KeyName(static_cast<Key>(k))) + ")";
    }
    log->push_back(line);
  }
};

struct HeadlessBackendTest : ::testing::Test {
  Runtime runtime;
  std::vector<std::string> log;

  HeadlessBackendTest() {
    // Lets an exception from a scene reach the test. The failure test needs the opposite, an exit
    // code, so it uses a runtime without this setting.
    runtime.SetRethrowFailures(true);
    runtime.RegisterScene(
        "Probe", [this](Scene& scene) { scene.CreateObject("Probe").AddComponent<InputProbe>().log = &log; });
  }
  // Some tests switch to a manual clock, and without this the next test in the process would start
  // with it.
  void TearDown() override { Clock::UseSystem(); }

  HeadlessBackend::Config SmallScreen() {
    HeadlessBackend::Config config;
    config.screen.width = 100;
    config.screen.height = 200;
    config.screen.safeArea = {0, 0, 100, 200};
    return config;
  }
  // The screen size goes to the parser too, so a tap outside it fails before any frame runs.
  // Neither the log nor the runtime is reset here: a second call in one test carries on from the
  // first.
  int Play(const std::string& text, HeadlessBackend::Config config) {
    HeadlessBackend backend(runtime, config,
                            Script::Parse(text, "t", PixelSize{config.screen.width, config.screen.height}));
    EXPECT_TRUE(backend.Open());
    runtime.LoadSceneNow("Probe");
    const int code = backend.Run();
    backend.Close();
    return code;
  }
};

// Scripts count Y from the top and the input counts it from the bottom, so on a screen 200 high Y
// becomes 199 - Y: 20 gives 179 and 0 gives 199.
TEST_F(HeadlessBackendTest, ScriptInputArrivesFrameByFrameInLowerLeftPixels) {
  EXPECT_EQ(Play("tap 10 20\n"
                 "tap 30 40\n"
                 "key a\n"
                 "hold q 0.05\n"
                 "frames 1\n"
                 "keys c a b\n"
                 "tap 99 0\n",
                 SmallScreen()),
            0);
  // A tap takes a down frame and an up frame, but the next key may share the up frame, as in frame
  // 4. The hold covers frames 5 to 7, and "frames 1" is the empty frame 8.
  const std::vector<std::string> expected = {
      "1: down(10,179)",
      "2: up(10,179)",  // a press never shares a frame with the release before it
      "3: down(30,159)",
      "4: up(30,159) key(a) held(a)",
      "5: key(q) held(q)",  // 0.05 s at 60 frames a second: three frames
      "6: held(q)",
      "7: held(q)",
      "8:",                                               // q is up again
      "9: key(c) key(a) key(b) held(a) held(b) held(c)",  // down together, in the script's order
      "10: down(99,199)",
      "11: up(99,199)",  // the last tap is released although the script has ended
  };
  EXPECT_EQ(log, expected);
}

TEST_F(HeadlessBackendTest, WaitAndFrameLimitCountFixedFrames) {
  HeadlessBackend::Config config = SmallScreen();
  config.frameDuration = 1.0 / 30;
  // At 30 frames a second 0.5 s is 15 frames, a wait of 0 adds none and "frames 2" adds two, 17 in
  // all.
  EXPECT_EQ(Play("wait 0.5\nwait 0\nframes 2", config), 0);
  EXPECT_EQ(log.size(), 17u);
  EXPECT_DOUBLE_EQ(runtime.GetTime().Now(), 17.0 / 30);
  EXPECT_DOUBLE_EQ(runtime.GetTime().RealTimeSinceStartup(), 17.0 / 30);

  log.clear();
  config.frameLimit = 5;
  Runtime other;
  HeadlessBackend limited(other, config, Script::Parse("frames 100\ntap 1 1", "t"));
  // Reaching the frame limit counts as a normal end, even with script commands still to come.
  EXPECT_EQ(limited.Run(), 0);
  EXPECT_EQ(limited.FramesRun(), 5);
}

TEST_F(HeadlessBackendTest, QuitStopsTheScriptAndTheGameChoosesTheExitCode) {
  EXPECT_EQ(Play("frames 2\nquit\nframes 50", SmallScreen()), 0);
  EXPECT_EQ(log.size(), 2u);

  Runtime quitting;
  quitting.RegisterScene("Q", [](Scene& scene) {
    struct Quitter : Component {
      void Update() override {
        // The frame that asks to quit is still finished and counted, hence three frames run and
        // exit code 7.
        if (GetRuntime().GetTime().FrameCount() == 3) GetRuntime().RequestQuit(7);
      }
    };
    scene.CreateObject("Q").AddComponent<Quitter>();
  });
  quitting.LoadSceneNow("Q");
  HeadlessBackend backend(quitting, SmallScreen());
  EXPECT_EQ(backend.Run(), 7);
  EXPECT_EQ(backend.FramesRun(), 3);
}

TEST_F(HeadlessBackendTest, AHeldExitKeepsFramesComingUntilTheWorkIsDone) {
  struct Case {
    const char* script;
    std::optional<int> frameLimit;
    int64_t frames;
  };
  // The holder stays busy up to frame 20, whatever stopped the run.
  const Case cases[] = {
      {"frames 3\nquit", std::nullopt, 20},
      {"frames 100", 5, 20},
      {"frames 30", std::nullopt, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Runtime held;
    // The hold is keyed by an owner pointer, and ReleaseExit must get the same one. The condition
    // turns false at frame 20, so runs stopped at 3 or 5 go on to 20, while a script of 30 frames
    // has outlasted the hold and ends by itself.
    held.HoldExit(this, [&held] { return held.GetTime().FrameCount() < 20; });
    HeadlessBackend::Config config = SmallScreen();
    config.frameLimit = c.frameLimit;
    HeadlessBackend backend(held, config, Script::Parse(c.script, "t"));
    EXPECT_EQ(backend.Run(), 0);
    EXPECT_EQ(backend.FramesRun(), c.frames);
    held.ReleaseExit(this);
    EXPECT_FALSE(held.ExitHeld());
  }
}

TEST_F(HeadlessBackendTest, AFailureDuringTheRunIsNotASuccess) {
  Runtime failing;
  failing.RegisterScene("F", [](Scene& scene) {
    struct Thrower : Component {
      void Update() override { throw std::runtime_error("broken"); }
    };
    scene.CreateObject("F").AddComponent<Thrower>();
  });
  failing.LoadSceneNow("F");
  HeadlessBackend::Config config = SmallScreen();
  // The component throws on every update and nothing asks to quit, so the limit ends the run. A
  // limit alone would give 0; the failure turns that into 1.
  config.frameLimit = 2;
  HeadlessBackend backend(failing, config);
  testing::internal::CaptureStderr();
  EXPECT_EQ(backend.Run(), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("broken"), std::string::npos);
}

TEST_F(HeadlessBackendTest, TheManualClockMovesWithTheFrames) {
  using namespace std::chrono;
  const LocalDateTime start = sys_days{2024y / December / 31} + 23h + 59min + 59s;
  Clock::UseManual(start);
  HeadlessBackend::Config config = SmallScreen();
  config.advanceClock = true;
  HeadlessBackend backend(runtime, config);
  backend.Frames(60);
  // Sixty frames of 1/60 s carry the clock over New Year. A frame is no whole number of
  // milliseconds or nanoseconds, so the exact comparison also catches rounding that builds up.
  EXPECT_EQ(Clock::LocalNow(), start + 1s);
  backend.Wait(0.5);
  EXPECT_EQ(Clock::LocalNow(), start + 1500ms);
}

TEST_F(HeadlessBackendTest, AScriptSetsOnlyAClockThatMovesWithTheFrames) {
  using namespace std::chrono;
  const LocalDateTime start = sys_days{2026y / December / 1} + 10h;
  const LocalDateTime later = sys_days{2030y / September / 30} + 10s;
  const char* script = "frames 60\nnow 2030-09-30 00:00:10\nframes 30\n";

  Clock::UseManual(start);
  HeadlessBackend::Config moving = SmallScreen();
  moving.advanceClock = true;
  EXPECT_EQ(Play(script, moving), 0);
  EXPECT_EQ(Clock::LocalNow(), later + 500ms) << "the frames after the jump move the clock on from there";

  // The first run left the clock in 2030, so it is set again before the run that must not move it.
  Clock::UseManual(start);
  testing::internal::CaptureStderr();
  EXPECT_EQ(Play(script, SmallScreen()), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("t:2: now: the run needs --now"), std::string::npos);
  EXPECT_EQ(Clock::LocalNow(), start) << "a clock the frames do not move is left alone";
}

TEST_F(HeadlessBackendTest, AScreenshotIsAPngOfTheScreenSize) {
  // The process id keeps test processes running side by side out of each other's folder.
  const auto folder =
      std::filesystem::temp_directory_path() / ("tavrenquil-shot-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  HeadlessBackend backend(runtime, SmallScreen());
  ASSERT_TRUE(backend.Open());
  const auto file = folder / "nested" / "shot.png";
  // Screenshot returns the fault, if there is one, so true means failure here and an empty result
  // means the file was written.
  ASSERT_TRUE(backend.Screenshot(file)) << "a folder that is not there is not made";
  EXPECT_FALSE(std::filesystem::exists(folder));
  std::filesystem::create_directories(folder / "nested");
  ASSERT_FALSE(backend.Screenshot(file));
  std::ifstream in(file, std::ios::binary);
  // Enough for the 8-byte PNG signature, the length and type of the first chunk, and then the
  // width at byte 16 and the height at byte 20, both with the high byte first.
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  ASSERT_TRUE(in);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(header) + 1, 3), "PNG");
  const auto be32 = [&](int at) {
    return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
  };
  EXPECT_EQ(be32(16), 100);
  EXPECT_EQ(be32(20), 200);

  // A file that cannot be written is reported, not ignored.
  std::ofstream(folder / "plain").put('x');
  // "plain" is an ordinary file, so no file can be made beneath it.
  const auto fault = backend.Screenshot(folder / "plain" / "shot.png");
  ASSERT_TRUE(fault);
  EXPECT_NE(fault->find("plain"), std::string::npos);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Platform::Headless
