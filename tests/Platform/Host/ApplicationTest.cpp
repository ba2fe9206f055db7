/*
 * Runs a whole application headless, start to finish, and checks what a run leaves behind. Run
 * parses a command line, hands the options to an Application and registers one scene, whose Keeper
 * component notes what it sees in the fixture's Witness. The Witness outlives the run, so the
 * tests read it after Run has returned, along with the exit code, the data folder and the
 * settings.
 */
#include "Platform/Host/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/Core/Clock.h"
#include "Platform/Core/Component.h"
#include "Platform/Io/DataFolder.h"
#include "Platform/Io/Settings.h"
#include "tests/Support/ScopedDataFolder.h"

namespace Platform::Host {
namespace {

// What a start-up component saw, and a file it writes as it goes away.
struct Witness {
  int awakeScreenWidth = 0;
  int frames = 0;
  std::string startOption;
  std::string clockAtLastFrame;
};

class Keeper : public Component {
 public:
  explicit Keeper(Witness& witness) : witness_(witness) {}

 protected:
  void Awake() override {
    witness_.awakeScreenWidth = GetRuntime().GetScreen().width;
    const auto& start = AppOptions::Current().Values("--start");
    // The option is registered with two values, so a list that is not empty has a second element.
    if (!start.empty()) witness_.startOption = start[0] + " " + start[1];
  }
  void Update() override {
    ++witness_.frames;
    witness_.clockAtLastFrame = Clock::FormatLocalDateTime(Clock::LocalNow());
  }
  void OnDestroy() override {
    Io::DataFolder::WriteText("goodbye.txt", "bye");
    Io::Settings::SetInt("runs", 1);
  }

 private:
  Witness& witness_;
};

struct ApplicationTest : ::testing::Test {
  TestSupport::ScopedDataFolder data;
  Witness witness;

  int Run(std::vector<std::string> args) {
    AppOptions options;
    options.Register({"--start", 2, {"PACK", "LEVEL"}, "a level"});
    // Points the run at the fixture's temporary folder, so its files land where the tests look for
    // them.
    args.insert(args.end(), {"--data-dir", data.Path().string()});
    // ADD_FAILURE does not return, so a bad command line fails the test but the run still goes
    // ahead.
    if (auto fault = options.Parse(args)) ADD_FAILURE() << *fault;
    Application application(std::move(options));
    return application.Run(
        [this](Runtime& runtime) {
          runtime.RegisterScene(
              "Boot", [this](Scene& scene) { scene.CreateObject("Keeper").AddComponent<Keeper>(witness); });
        },
        "Boot");
  }
};

TEST_F(ApplicationTest, RunsTheStartupSceneAndShutsDownBeforeSaving) {
  EXPECT_EQ(Run({"--headless", "--frames", "90", "--screen", "300x600", "--start", "Normal1", "4", "--now",
                 "2024-12-31 23:59:59"}),
            0);
  EXPECT_EQ(witness.awakeScreenWidth, 300);  // the screen is known before the scene is built
  EXPECT_EQ(witness.startOption, "Normal1 4");
  EXPECT_EQ(witness.frames, 90);
  // 90 frames at 60 a second are 1.5 s, so 23:59:59 passes midnight and the year, and the half
  // second is not printed.
  EXPECT_EQ(witness.clockAtLastFrame, "2025-01-01 00:00:00");  // 1.5 s later
  EXPECT_EQ(Io::DataFolder::ReadText("goodbye.txt"), "bye");
  // Written by OnDestroy, so the save came after the shutdown.
  Io::Settings::Reload();
  EXPECT_EQ(Io::Settings::GetInt("runs"), 1);
  // The options and the replaced clock are global, and neither may outlast the run.
  EXPECT_FALSE(AppOptions::Current().Has("--start"));
  EXPECT_FALSE(Clock::IsReplaced());
}

TEST_F(ApplicationTest, ABadScriptBuildsNothing) {
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the run reads it. Its fault is on the second line, hence "s.txt:2" below.
  std::ofstream(data.Path() / "s.txt") << "frames 1\nwait forever\n";
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run({"--headless", "--script", (data.Path() / "s.txt").string()}), 2);
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find("s.txt:2: wait: SECONDS must be"), std::string::npos) << printed;
  // Still the initial value, so Awake never ran.
  EXPECT_EQ(witness.awakeScreenWidth, 0);
  EXPECT_FALSE(Io::DataFolder::Exists("goodbye.txt"));
}

}  // namespace
}  // namespace Platform::Host
