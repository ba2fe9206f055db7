/*
 * Runs the game as a child process on data folders that are damaged, shared or unusable, and
 * checks its exit code, its error text and the files it leaves. The fixture builds a script that
 * solves one level; the tests arrange the disk, run the game to its end and compare what remains
 * byte for byte. Two tests also claim the folder from the test process itself, so that the child
 * meets a folder already held. Such a claim belongs to the process and not to the fixture, so
 * those tests release it before they end. Across the cases, exit code 1 goes with a run that could
 * not start or save, and 2 with a fault in the arguments.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Io/DataFolder.h"
#include "tests/Support/Files.h"
#include "tests/Support/HeadlessGameTest.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using TestSupport::Slurp;

// Binary mode puts the text on disk unchanged, which the later byte comparisons need. The
// temporary stream closes at the end of the statement, so the file is complete before a child
// starts.
void Spit(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Names of the direct entries, dot files such as ".lock" included. A set has a fixed order, so two
// listings compare equal whatever order the disk returns them in.
std::set<std::string> Listing(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Counts newlines, not pieces of text: a message that ends in one newline gives 1, and the same
// message without it gives 0.
int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// The game run from its command line on a data folder that holds what a
// player's disk can hold: damage, strangers, another copy of the game. The
// data folder sits inside the test's folder, beside the working folder and
// whatever a test puts next to it.
struct DataFolderScenarioTest : TestSupport::HeadlessGameTest {
  // Keeps the base's folder reachable, since the next member hides the name "data". Members are
  // initialised in the order they are declared, so this reference must stay above the path built
  // from it.
  TestSupport::ScopedDataFolder& scoped = HeadlessGameTest::data;
  fs::path data = scoped.Path() / "data";
  // What results.txt holds once the script has run: 13 bytes with no newline at the end. The
  // closing 2 agrees with the two words in savedGame.
  const std::string solvedFile = "normal1,1,f,2";
  const std::string savedGame = R"({"level":1,"words":["CRANE","VALID"]})";

  DataFolderScenarioTest() {
    fs::create_directories(data);
    // The level played through, without screenshots (they would be files
    // too, and some runs cap the size of every file).
    std::istringstream script(Slurp(fs::path(TAVRENQUIL_TEST_DATA) / "scripts" / "normal1-1.txt"));
    // Only lines that begin with "screenshot" are dropped, because rfind from position 0 matches a
    // prefix and nothing further in. The other lines get back the newline that getline removed.
    std::string kept;
    for (std::string line; std::getline(script, line);) {
      if (line.rfind("screenshot", 0) != 0) kept += line + "\n";
    }
    Spit(work / "solve.txt", kept);
  }

  // Hides the base's Game to give each run a time limit, so a hang shows as timedOut. The child is
  // returned before it runs, and a test can still change its limits ahead of Run().
  TestSupport::ChildProcess Game(std::vector<std::string> args, const fs::path& folder) {
    TestSupport::ChildProcess child = HeadlessGameTest::Game(std::move(args), folder);
    child.timeout = 30s;
    return child;
  }
  TestSupport::ChildProcess Solve() {
    return Game({"--start", "normal1", "1", "--script", "solve.txt"}, data);
  }
};

// Three ways a folder can be unusable, each expected to end in exit code 1 and a single line that
// names both the folder and the reason.
TEST_F(DataFolderScenarioTest, AFolderThatCannotBeUsedStopsTheGameBeforeAnyPlay) {
  Spit(scoped.Path() / "plain-file", "x");
  struct Case {
    const char* name;
    fs::path folder;
    // Empty leaves the child's limit alone. Zero lets no file grow by even one byte, which stands
    // in for a full disk without filling one.
    std::optional<rlim_t> fileSizeLimit;
    std::string reason;
  };
  // The second path goes through a plain file as if it were a folder, so the system answers "Not a
  // directory". The first path does exist, and is refused for being the wrong kind of thing.
  const Case cases[] = {
      {"a file", scoped.Path() / "plain-file", {}, "not a folder"},
      {"under a file", scoped.Path() / "plain-file" / "data", {}, "Not a directory"},
      {"a full disk", data, 0, "File too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto child = Game({"--start", "normal1", "1", "--script", "solve.txt"}, c.folder);
    child.fileSizeLimit = c.fileSizeLimit;
    const auto result = child.Run();
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(Lines(result.err), 1) << result.err;
    EXPECT_NE(result.err.find(c.folder.string()), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
  }
  // The refused runs must not have replaced or cut short the file that stood where a folder was
  // expected.
  EXPECT_EQ(Slurp(scoped.Path() / "plain-file"), "x");
  EXPECT_FALSE(fs::exists(data / "results.txt"));
}

TEST_F(DataFolderScenarioTest, ASaveThatFailsDuringPlayIsReportedAndTheRunFails) {
  // Room for the results line, none for the saved game.
  auto child = Solve();
  // The limit applies to each file by itself, not to their sum. Here it is 13 + 4 = 17 bytes: the
  // 13 byte result fits, while the saved game needs 29 bytes with one word and 37 with two. The
  // expected "File too large" needs the write to return an error, so the SIGXFSZ that comes with
  // this limit must not end the game.
  child.fileSizeLimit = solvedFile.size() + 4;
  const auto result = child.Run();
  ASSERT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("could not be saved"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("File too large"), std::string::npos) << result.err;
  EXPECT_EQ(Lines(result.err), 1) << result.err;
  // The failed save must not cost the result, and must not leave a cut-off saved game under the
  // real name.
  EXPECT_EQ(Slurp(data / "results.txt"), solvedFile);
  EXPECT_FALSE(fs::exists(data / "gamesave-normal1.json"));
}

TEST_F(DataFolderScenarioTest, WhatCannotBeReadIsKeptAsideAndPlayGoesOn) {
  enum class Kind { Garbage, Fifo, Folder, Oversized, Deep };
  // Well-formed JSON with 100000 arrays inside one another; a reader that calls itself for each
  // level could run out of stack on it.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // One and a half MiB. In the JSON cases it sits inside a valid string, so the size alone makes
  // the file unusual. The results case uses just its length, for a number with that many leading
  // zeros.
  const std::string padding(1536 * 1024, 'x');
  struct Case {
    std::string file;
    Kind kind;
    std::string text;  // for the kinds that are files
  };
  // A kind shows in the trace as its number in the enum, so "results.txt kind 2" is the folder in
  // place of the results file.
  const Case cases[] = {
      {"gamesave-normal1.json", Kind::Garbage, "{\"level\":1,\"words\":[\"CRA"},
      {"gamesave-normal1.json", Kind::Fifo, ""},
      {"gamesave-normal1.json", Kind::Deep, R"({"level":1,"words":["CRANE"],"more":)" + deep + "}"},
      {"gamesave-normal1.json", Kind::Oversized,
       R"({"level":1,"words":["CRANE"],"more":")" + padding + "\"}"},
      {"results.txt", Kind::Fifo, ""},
      {"results.txt", Kind::Folder, ""},
      {"results.txt", Kind::Oversized,
       "normal1,9,f,2;normal1,10,f,2;" + std::string(padding.size(), '0') + "1,2,3"},
      {"settings.json", Kind::Fifo, ""},
      {"settings.json", Kind::Deep, "{\"a\":" + deep + "}"},
      {"settings.json", Kind::Oversized, "{\"a\":\"" + padding + "\"}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + " kind " + std::to_string(static_cast<int>(c.kind)));
    // Each case needs an empty folder: a ".damaged" file or a finished result left by the case
    // before would change what this run finds.
    fs::remove_all(data);
    fs::create_directories(data);
    const fs::path target = data / c.file;
    if (c.kind == Kind::Fifo) {
      // Opening a pipe to read normally waits until something opens it to write, and nothing here
      // does. A plain open of the file would therefore hang until the time limit.
      ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
    } else if (c.kind == Kind::Folder) {
      fs::create_directory(target);
    } else {
      Spit(target, c.text);
    }

    auto child = Solve();
    child.timeout = 20s;
    const auto result = child.Run();
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0) << result.err;

    // The expected name is the full file name with a suffix, as in "results.txt.damaged". The
    // checks below want the very object moved there: a pipe is still a pipe, a folder still a
    // folder, and text is unchanged to the last byte.
    const fs::path aside = data / (c.file + ".damaged");
    if (c.kind == Kind::Fifo) {
      EXPECT_TRUE(fs::is_fifo(aside));
    } else if (c.kind == Kind::Folder) {
      EXPECT_TRUE(fs::is_directory(aside));
    } else {
      EXPECT_EQ(Slurp(aside), c.text);
    }
    // The level started on an empty board and every result was stored.
    EXPECT_EQ(Slurp(data / "results.txt"), solvedFile);
    EXPECT_EQ(Slurp(data / "gamesave-normal1.json"), savedGame);
  }
}

// Killed between the saved game's write and the result's: the daily win is
// only in the saved game, and the next day's first guess replaces that.
TEST_F(DataFolderScenarioTest, ADailyWinLeftOnlyInTheSavedGameOutlivesTheNextDay) {
  // The results know nothing of the daily win. It can be found only by comparing the saved word
  // with the first daily level.
  Spit(data / "results.txt", solvedFile);
  Spit(data / "gamesave-daily5.json", R"({"level":1,"words":["WISPY"]})");
  std::istringstream levels(
      Slurp(fs::path(TAVRENQUIL_TEST_DATA).parent_path().parent_path() / "assets" / "Levels" / "Daily5.txt"));
  std::string day1, day2;
  std::getline(levels, day1);
  std::getline(levels, day2);
  // Ties the word written into the saved game above to the shipped level file. If the first line
  // there changes, the saved game is no longer a win and the test stops here.
  ASSERT_EQ(day1, "WISPY");
  std::string script = "frames 3\n";
  // One key command for each letter of the second day's answer, so the first guess wins. The wait
  // after the return key lets the game run on before the script ends.
  for (const char letter : day2) script += std::string("key ") + letter + "\n";
  Spit(work / "day2.txt", script + "key return\nwait 2.5\n");

  const auto result =
      Game({"--now", "2026-12-02 10:00:00", "--start", "daily5", "2", "--script", "day2.txt"}, data).Run();
  ASSERT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // The recovered win for level 1 must come before the new one for level 2, and the older result
  // must stay in front of both. Each daily win took one guess, hence the closing 1.
  EXPECT_EQ(Slurp(data / "results.txt"), solvedFile + ";daily5,1,f,1;daily5,2,f,1");
  EXPECT_EQ(Slurp(data / "gamesave-daily5.json"), R"({"level":2,"words":[")" + day2 + "\"]}");
}

TEST_F(DataFolderScenarioTest, ASecondCopyOnTheSameFolderWritesNothing) {
  // The test process plays the first copy. Claim returns a problem or nothing, so nullopt means
  // that the folder is now held.
  Platform::Io::DataFolder::SetPath(data);
  ASSERT_EQ(Platform::Io::DataFolder::Claim(), std::nullopt);
  // The lock holds on the folder itself, whatever becomes of the lock file.
  for (const bool lockFileRemoved : {false, true}) {
    SCOPED_TRACE(lockFileRemoved ? "the lock file removed" : "as claimed");
    if (lockFileRemoved) fs::remove(data / ".lock");
    // Taken after the lock file is removed in the second round, so the comparison at the end also
    // shows that the refused copy did not create a new one.
    const auto before = Listing(data);
    const auto second = Solve().Run();
    ASSERT_FALSE(second.timedOut);
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_EQ(Lines(second.err), 1) << second.err;
    EXPECT_NE(second.err.find("already running with the data folder " + data.string()), std::string::npos)
        << second.err;
    EXPECT_EQ(Listing(data), before);
  }

  // The lock goes with the copy that holds it.
  Platform::Io::DataFolder::Release();
  const auto after = Solve().Run();
  EXPECT_EQ(after.exitCode, 0) << after.err;
  EXPECT_EQ(Slurp(data / "results.txt"), solvedFile);
}

TEST_F(DataFolderScenarioTest, AFolderPutInThePlaceOfAClaimedOneIsNotShared) {
  using Platform::Io::DataFolder;
  DataFolder::SetPath(data);
  ASSERT_EQ(DataFolder::Claim(), std::nullopt);
  // Gives the claimed folder a known text, so that a later write landing in the moved folder would
  // be noticed.
  ASSERT_TRUE(DataFolder::WriteText("results.txt", "hard1,1,f,2"));
  // The claimed folder moved away and a new one made in its place, which
  // another copy holds (as a second game would: it locks the folder).
  fs::rename(data, scoped.Path() / "moved");
  fs::create_directories(data);
  // Stands for the other copy. A flock lock belongs to the open file, not to the process, so this
  // separate open conflicts with the game's own lock even inside one process. LOCK_NB makes a
  // taken lock fail at once instead of waiting.
  const int other = ::open(data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);

  // The write must go neither to the new folder, which another holds, nor to the old one under its
  // new name. The checks below look at both places.
  EXPECT_FALSE(DataFolder::WriteText("results.txt", "hard1,1,f,3"));
  ASSERT_TRUE(DataFolder::CurrentWriteProblem());
  EXPECT_NE(DataFolder::CurrentWriteProblem()->reason.find("another copy"), std::string::npos);
  EXPECT_TRUE(Listing(data).empty());
  EXPECT_EQ(Slurp(scoped.Path() / "moved" / "results.txt"), "hard1,1,f,2");

  // Once no copy holds the new folder, this one takes it over.
  ::close(other);
  ASSERT_TRUE(DataFolder::WriteText("results.txt", "hard1,1,f,3"));
  EXPECT_EQ(Slurp(data / "results.txt"), "hard1,1,f,3");
  // The write above must have claimed the new folder as well as written to it; a second game being
  // turned away shows that the claim lasts.
  const auto second = Solve().Run();
  EXPECT_EQ(second.exitCode, 1) << "the folder is held now";
  DataFolder::Release();
}

TEST_F(DataFolderScenarioTest, OnlyOurOwnLeftoverTemporariesAreRemoved) {
  // The form that may be deleted: the game's own prefix, a file name, a dot and six letters or
  // digits. The last of the strangers below each miss it by one part: five characters at the end,
  // a dash for the dot, an empty name, another program's prefix.
  const std::vector<std::string> leftovers = {".Tavrenquil-partial.results.txt.Ab12Cd",
                                              ".Tavrenquil-partial.gamesave-normal1.json.zZ9yY8",
                                              ".Tavrenquil-partial.settings.json.000000"};
  // Other people's files in a shared folder, some shaped like a temporary
  // file of any program; and the form of earlier versions, which cannot be
  // told from a player's own backup.
  const std::vector<std::string> strangers = {".notes.txt.backup",
                                              ".bashrc.before",
                                              ".profile.backup",
                                              ".vimrc.before",
                                              ".x.y.123456",
                                              ".results.txt.Ab12Cd",
                                              ".settings.json.backup",
                                              "notes.txt",
                                              ".hidden",
                                              "results.txt.damaged",
                                              ".Tavrenquil-partial.results.txt.Ab12C",
                                              ".Tavrenquil-partial.results.txt-Ab12Cd",
                                              ".Tavrenquil-partial..Ab12Cd",
                                              ".Other-partial.results.txt.Ab12Cd",
                                              "..Ab12Cd"};
  for (const auto& name : leftovers) Spit(data / name, "half");
  for (const auto& name : strangers) Spit(data / name, "mine");
  // Has the right name but is a folder, and must stay: the name alone is not enough for removal.
  fs::create_directory(data / ".Tavrenquil-partial.folder.Ab12Cd");

  const auto result = Game({"--frames", "1"}, data).Run();
  ASSERT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(data / name)) << name;
  for (const auto& name : strangers) EXPECT_EQ(Slurp(data / name), "mine") << name;
  EXPECT_TRUE(fs::is_directory(data / ".Tavrenquil-partial.folder.Ab12Cd"));
}

TEST_F(DataFolderScenarioTest, BadClocksAndUnreadableScriptsAreUsageFaults) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Both ends belong to the range. Two of the cases lie one second outside it, and the run after
  // the loop starts on the last second allowed.
  const std::string range = "from 1970-01-01 00:00:00 to 2199-12-31 23:59:59";
  // /proc/self/mem can be opened, but reading from its start fails since nothing is mapped at
  // address zero. That tests a failed read, as opposed to a missing file.
  const Case cases[] = {
      {{"--now", "9999-12-31 23:59:59", "--frames", "3"}, range},
      {{"--now", "2200-01-01 00:00:00", "--frames", "3"}, range},
      {{"--now", "1969-12-31 23:59:59", "--frames", "3"}, range},
      {{"--script", "/proc/self/mem"}, "/proc/self/mem: cannot read the script"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    const auto result = Game(c.args, data).Run();
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
  const auto edge = Game({"--now", "2199-12-31 23:59:59", "--frames", "3"}, data).Run();
  EXPECT_EQ(edge.exitCode, 0) << edge.err;
}

TEST_F(DataFolderScenarioTest, ShippedDataWithImpossibleValuesIsRefusedAtStartUp) {
  const fs::path shipped = fs::path(TAVRENQUIL_TEST_DATA).parent_path().parent_path() / "assets";
  struct Case {
    std::string file;  // under the assets folder
    // Counted from 1, as in the message the game prints.
    int line;          // replaced by the text
    std::string text;
    std::string message;  // after "FILE:LINE: "
  };
  const Case cases[] = {
      {"PixelFont/pixelfont.txt", 2, "B#0,0;5,3", "pixel 5,3 is outside the 5 by 7 grid"},
      {"PixelFont/pixelfont.txt", 3, "C#0,-1", "pixel 0,-1 is outside the 5 by 7 grid"},
      {"PixelFont/pixelfont.txt", 4, "D#2147483647,0", "pixel 2147483647,0 is outside the 5 by 7 grid"},
      {"Levels/Normal1.txt", 3, std::string(100000, 'A'),
       "the word has 100000 letters, the pack's words have 5"},
      {"Levels/Normal2.txt", 50, "HOUS", "the word has 4 letters"},
      {"Levels/Hard1.txt", 7, "HOUS3", "the word must be letters A to Z"},
      {"Levels/Daily5-Plus.txt", 1400, "HOUSE#tbl", "3 reveal directions"},
      {"Levels/Daily6-Pro.txt", 9, "PLANET#tblrtx", "unknown reveal direction 'x'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + ":" + std::to_string(c.line));
    const fs::path assets = scoped.Path() / "assets";
    // A fresh copy for each case, or the line spoiled before would be reported in place of this
    // one.
    fs::remove_all(assets);
    fs::copy(shipped, assets, fs::copy_options::recursive);
    std::vector<std::string> lines;
    std::istringstream original(Slurp(assets / c.file));
    for (std::string line; std::getline(original, line);) lines.push_back(line);
    // Guards the index below: a shipped file shorter than the case expects ends the test here.
    ASSERT_LE(c.line, static_cast<int>(lines.size()));
    lines[c.line - 1] = c.text;
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
    Spit(assets / c.file, joined);

    const auto result = Game({"--assets", assets.string(), "--frames", "3"}, data).Run();
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(Lines(result.err), 1) << result.err;
    // File and line are joined to the message before the search, as in "Normal2.txt:50: the word
    // has 4 letters", so the right complaint about the wrong line does not pass. No pack is
    // started, so the fault must be found without playing it.
    const std::string where = (assets / c.file).string() + ":" + std::to_string(c.line) + ": ";
    EXPECT_NE(result.err.find(where + c.message), std::string::npos) << result.err;
  }
  EXPECT_FALSE(fs::exists(data / "results.txt"));
}

}  // namespace
