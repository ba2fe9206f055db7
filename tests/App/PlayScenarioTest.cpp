/*
 * The game is launched straight into a level with --start, played by a script, and checked through
 * the files it writes, its exit code and its error text. Bad packs, bad levels and missing data
 * folders are shown to stop with a precise message. The last test first plays the same level
 * inside the test process to learn the solution and the button's position, then writes these into
 * a script for the child process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Widgets/UiRect.h"
#include "tests/Support/Files.h"
#include "tests/Support/GameHarness.h"
#include "tests/Support/HeadlessGameTest.h"

namespace {

using TestSupport::Slurp;

// The game played from its command line, as in a bug report or a store
// screenshot session.
struct PlayScenarioTest : TestSupport::HeadlessGameTest {};

TEST_F(PlayScenarioTest, AWrongGuessThenTheSolutionOnTheOnScreenKeyboard) {
  const auto script = std::filesystem::path(TAVRENQUIL_TEST_DATA) / "scripts" / "normal1-1.txt";
  const auto result = Play({"--start", "normal1", "1", "--script", script.string()});
  ASSERT_FALSE(result.timedOut);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // The size query throws when the file is missing, so this line checks both that the screenshot
  // exists and that it is not empty.
  EXPECT_TRUE(std::filesystem::file_size(work / "after-crane.png") > 0);
  EXPECT_TRUE(std::filesystem::file_size(work / "after-valid.png") > 0);
  EXPECT_EQ(Slurp(data.Path() / "results.txt"), "normal1,1,f,2");
  EXPECT_EQ(Slurp(data.Path() / "gamesave-normal1.json"), R"({"level":1,"words":["CRANE","VALID"]})");
}

// All five letters go down in a single frame, while return comes in a step of its own. The final 1
// in the result shows that the word was accepted as the first guess.
TEST_F(PlayScenarioTest, AWordTypedInOneFrameIsEnteredInTypingOrder) {
  // In alphabetical order the letters would spell ADILV, which is no word.
  std::ofstream(work / "fast.txt") << "frames 3\nkeys v a l i d\nkey return\nwait 2\n";
  const auto result = Play({"--start", "normal1", "1", "--script", (work / "fast.txt").string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Slurp(data.Path() / "results.txt"), "normal1,1,f,1");
}

// The cases show that pack names are case-sensitive and that the upper limit belongs to the pack:
// 50 for normal1, 5 for practice. A daily pack has only a lower limit, so its message gives no
// range.
TEST_F(PlayScenarioTest, StartRefusesWhatIsNoLevel) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--start", "weekly", "1"}, "unknown pack 'weekly'"},
      {{"--start", "Normal1", "1"}, "unknown pack 'Normal1'"},
      {{"--start", "normal1", "51"}, "level '51' is not a level of normal1 (1 to 50)"},
      {{"--start", "practice", "0"}, "level '0' is not a level of practice (1 to 5)"},
      {{"--start", "daily5", "x"}, "level 'x' is not a level of daily5"},
      {{"--start", "daily5", "0"}, "level '0' is not a level of daily5 (1 or more)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1] + " " + c.args[2]);
    std::vector<std::string> args = c.args;
    // Should a bad start be accepted by mistake, the frame limit still ends the run after two
    // frames, and the exit code then fails the check.
    args.insert(args.end(), {"--frames", "2"});
    const auto result = Play(args);
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
  // These levels far exceed the limits of the other packs and must still start, since daily packs
  // have no last level.
  for (const char* level : {"1400", "1401", "99999"}) {
    const auto fine = Play({"--start", "daily6-pro", level, "--frames", "5"});
    EXPECT_EQ(fine.exitCode, 0) << level << ": " << fine.err;
  }
}

TEST_F(PlayScenarioTest, MissingGameDataStopsWithOneClearLine) {
  const auto empty = data.Path() / "no-assets";
  std::filesystem::create_directories(empty);
  const auto result = Play({"--assets", empty.string(), "--start", "normal1", "1", "--frames", "5"});
  ASSERT_FALSE(result.timedOut);
  // An existing folder with no data in it gives 1, unlike the folder further down that does not
  // exist at all, which gives 2.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("the game's data is incomplete under"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find((empty / "PixelFont" / "pixelfont.txt").string()), std::string::npos)
      << result.err;
  EXPECT_EQ(result.err.find("PixelFont\\"), std::string::npos) << "the real path, not the resource's name";
  // Finding the prefix at position 0 together with exactly one newline pins the output to a single
  // line that begins with the program's name.
  EXPECT_EQ(result.err.rfind("tavrenquil: ", 0), 0u) << result.err;
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  EXPECT_FALSE(std::filesystem::exists(data.Path() / "results.txt"));

  // A folder that is not there is a mistyped command line.
  const auto nowhere = Play({"--assets", (data.Path() / "nowhere").string(), "--frames", "5"});
  EXPECT_EQ(nowhere.exitCode, 2);
  EXPECT_EQ(nowhere.err, "tavrenquil: --assets: the folder '" + (data.Path() / "nowhere").string() +
                             "' does not exist (see --help)\n");
}

}  // namespace

// A daily level won on the second guess and shared: the clipboard file
// holds the share text byte for byte. The share button's place comes from
// the same screen laid out in this process.
TEST_F(PlayScenarioTest, ADailyWinSharedLandsOnTheClipboardExactly) {
  constexpr int kLevel = 17;
  std::string solution;
  Platform::Vec2 share;
  {
    // The inner scope ends this in-process game before the child process starts; only the solution
    // and the tap position are carried out of it.
    TestSupport::GameHarness game("daily5", kLevel);
    solution = game.Board().solution;
    // The first guess must be wrong for the win to fall on the second, so PLANT stands in when
    // CRANE is itself the solution.
    game.Guess(solution == "CRANE" ? "PLANT" : "CRANE");
    game.Guess(solution);
    game.Frames(60);
    const auto* button = Platform::Object::Find("ShareButton");
    ASSERT_NE(button, nullptr);
    const Platform::Rect r = button->GetComponent<Platform::Widgets::UiRect>()->GetWorldRect();
    // The rectangle's y grows upwards and the script's tap counts from the top, so y is flipped
    // over the screen height: a centre at 340 becomes a tap at 2000.
    share = {r.center().x, 2340 - r.center().y};
  }
  const std::string first = solution == "CRANE" ? "PLANT" : "CRANE";
  std::ofstream(data.Path() / "results.txt") << "hard3,50,f,3";  // no help before the game
  std::ofstream script(work / "share.txt.script");
  script << "wait 1\n";
  for (const std::string& word : {first, solution}) {
    // The solution is in capitals but the script names keys in lower case: 'C' is 67, and 67 - 65
    // + 97 gives 99, which is 'c'.
    for (char c : word) script << "key " << static_cast<char>(c - 'A' + 'a') << "\n";
    script << "key return\nwait 2.5\n";
  }
  script << "wait 1\ntap " << static_cast<int>(share.x) << " " << static_cast<int>(share.y) << "\n"
         << "frames 2\nclipboard shared.txt\nscreenshot shared.png\n";
  // The text may still sit in the stream's buffer, so the file is closed before the child process
  // reads it.
  script.close();

  const auto result =
      Play({"--start", "daily5", std::to_string(kLevel), "--script", (work / "share.txt.script").string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::string expected = "Tavrenquil 17 - 5 Letters - 2/5:\n\n";
  // Only a letter in its right place gets the first symbol; a letter that is merely elsewhere in
  // the word counts like an absent one. If the solution were CRANE, the guess PLANT would match at
  // A and N, the third and fourth places.
  for (size_t i = 0; i < 5; ++i) expected += first[i] == solution[i] ? "\xF0\x9F\x9F\xA6" : "\xE2\xAC\x9B";
  expected += "\n";
  for (int i = 0; i < 5; ++i) expected += "\xF0\x9F\x9F\xA6";
  expected += "\n";
  EXPECT_EQ(Slurp(work / "shared.txt"), expected);
}
