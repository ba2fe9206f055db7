/*
 * Runs the built game from its command line and checks what a caller sees: the exit code, the
 * printed text and the files written. A test writes a script into the working folder, sets limits
 * or signals on the child and then runs it to its end. Code 2 is expected for faults in the
 * arguments or script found before play, 1 for failures once the run is under way or when no
 * window can open, and 128 plus the signal's number after a signal. The tests near the end give
 * the game pipes that nobody reads, to show that blocked output cannot hold it for good.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/Support/HeadlessGameTest.h"

namespace {

using namespace std::chrono_literals;

// The built game, run as a player or a test script would run it.
// Each test picks the backend itself.
struct ExecutableTest : TestSupport::HeadlessGameTest {
  TestSupport::ChildProcess Game(std::vector<std::string> args) { return Program(std::move(args)); }
  // Replaces the script of any earlier run in the same test. The stream closes within the
  // statement, so the child reads the whole text.
  void WriteScript(const std::string& text) { std::ofstream(work / "script.txt") << text; }
};

TEST_F(ExecutableTest, HeadlessFramesRunAndEndCleanly) {
  const auto result = Game({"--headless", "--frames", "60"}).Run();
  ASSERT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
}

TEST_F(ExecutableTest, ABadScriptLineStopsTheRunBeforeItStarts) {
  WriteScript("frames 2\n# fine so far\njump 3\nscreenshot never.png\n");
  const auto result = Game({"--headless", "--script", "script.txt"}).Run();
  ASSERT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err, "tavrenquil: script.txt:3: unknown command 'jump'\n");
  EXPECT_FALSE(std::filesystem::exists(work / "never.png"));
}

TEST_F(ExecutableTest, AScriptScreenshotIsAPngOfTheScreenBesideTheCaller) {
  // The folder must be there; it is not made for the script.
  WriteScript("tap 10 10\nwait 0.1\nscreenshot \"my shots/one.png\"\n");
  // The folder is checked before the run starts, which is why this exits with 2 and not with 1.
  // The quotes keep a path with a space as one argument.
  const auto refused = Game({"--headless", "--screen", "360x780", "--script", "script.txt"}).Run();
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_EQ(refused.err, "tavrenquil: script.txt:3: screenshot: the folder 'my shots' does not exist\n");
  EXPECT_FALSE(std::filesystem::exists(work / "my shots"));

  std::filesystem::create_directories(work / "my shots");
  const auto result = Game({"--headless", "--screen", "360x780", "--script", "script.txt"}).Run();
  ASSERT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  std::ifstream png(work / "my shots" / "one.png", std::ios::binary);
  // Just enough of a PNG to reach its size: 8 bytes of signature, 4 of length, the type "IHDR" at
  // 12, the width at 16 and the height at 20. A shorter file makes the read fail, and the
  // assertion after it stops the test.
  unsigned char header[24] = {};
  png.read(reinterpret_cast<char*>(header), sizeof header);
  ASSERT_TRUE(png);
  // PNG numbers have the high byte first. A width of 360 is stored as 0, 0, 1, 104, and 1 * 256 +
  // 104 gives it back.
  const auto be32 = [&](int at) {
    return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
  };
  EXPECT_EQ(std::string(reinterpret_cast<char*>(header) + 12, 4), "IHDR");
  EXPECT_EQ(be32(16), 360);
  EXPECT_EQ(be32(20), 780);
}

TEST_F(ExecutableTest, UsageFaultsExitWithTwo) {
  // The second argument is the one at fault in each list, so it labels the failures. February 2024
  // has 29 days, which makes the 30th a well-formed date that does not exist.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--headless", "--now", "2024-02-30 12:00:00"},
        std::vector<std::string>{"--headless", "--nonsense"},
        std::vector<std::string>{"--headless", "--script", "missing.txt"}}) {
    const auto result = Game(args).Run();
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 2) << args[1];
    EXPECT_NE(result.err, "") << args[1];
  }
  const auto help = Game({"--help"}).Run();
  EXPECT_EQ(help.exitCode, 0);
  // rfind from position 0 returns 0 only if the text starts this way, so nothing may be printed
  // ahead of the usage line.
  EXPECT_EQ(help.out.rfind("Usage: tavrenquil [options]\n", 0), 0u);
  EXPECT_NE(help.out.find("--start PACK LEVEL"), std::string::npos);
  const auto version = Game({"--version"}).Run();
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("tavrenquil ", 0), 0u) << version.out;
}

// The lines of a block: from the line that starts with `first`, up to the
// line `end` (not included), each without the indent given.
std::vector<std::string> Block(const std::string& text, const std::string& first, const std::string& end,
                               size_t indent) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    // Looked for only until the block is found; after that, another line with the same start is
    // ordinary content.
    if (!inside && line.substr(0, first.size() + indent) == std::string(indent, ' ') + first) inside = true;
    if (!inside) continue;
    // The end is compared with the whole line, indent included. If it never comes, the block runs
    // to the end of the text.
    if (line == end) break;
    // A line shorter than the indent becomes empty. Without the minimum, substr would throw for a
    // start beyond the line's end.
    lines.push_back(line.substr(std::min(indent, line.size())));
  }
  return lines;
}

TEST_F(ExecutableTest, HelpAndTheReadmeListTheSameScriptCommands) {
  const auto help = Game({"--help"}).Run();
  ASSERT_EQ(help.exitCode, 0);
  std::ifstream readmeFile(std::string(TAVRENQUIL_SOURCE_DIR) + "/README.md");
  const std::string readme((std::istreambuf_iterator<char>(readmeFile)), std::istreambuf_iterator<char>());
  const auto fromReadme = Block(readme, "tap X Y", "```", 0);
  const auto fromHelp = Block(help.out, "tap X Y", "", 2);
  // Two empty blocks would be equal, so this keeps the comparison from passing when the first
  // command was not found at all.
  ASSERT_GE(fromReadme.size(), 13u);
  EXPECT_EQ(fromHelp, fromReadme);
  for (const char* command : {"tree FILE", "press NAME", "clipboard FILE", "now DATE TIME"}) {
    EXPECT_NE(help.out.find(std::string("  ") + command), std::string::npos) << command;
  }
}

TEST_F(ExecutableTest, EveryLineTheGamePrintsSaysItIsTheGames) {
  WriteScript("key space\n");
  const std::vector<std::vector<std::string>> runs = {
      {"--headless", "--script", "script.txt"}, {"--headless", "--nonsense"}, {"--headless", "--fps", "0"}};
  for (const auto& args : runs) {
    const auto result = Game(args).Run();
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 2) << args[1];
    // The loop below checks nothing when there is no output, so silence has to fail here.
    ASSERT_NE(result.err, "");
    std::istringstream lines(result.err);
    for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.rfind("tavrenquil: ", 0), 0u) << line;
  }
}

TEST_F(ExecutableTest, WithoutADisplayTheWindowSaysSoInOneLine) {
  auto child = Game({"--frames", "5"});
  // A display or a chosen video driver on the machine running the tests would otherwise let the
  // game get past the point under test.
  child.unsetEnvironment = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  const auto result = child.Run();
  ASSERT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "tavrenquil: no display: run with --headless, or start a display server\n");
}

TEST_F(ExecutableTest, ATerminationSignalEndsTheRunCleanly) {
  // Without a script or a frame limit a headless run goes on until told.
  auto child = Game({"--headless"});
  child.signalAfter = {{300ms, SIGTERM}};
  // The data folder's lock file says the run is under way.
  child.signalOnceExists = data.Path() / ".lock";
  child.timeout = 30s;
  const auto result = child.Run();
  ASSERT_FALSE(result.timedOut);
  // The game must catch the signal and leave by itself. The exit code follows the shell's custom:
  // SIGTERM is 15, so 143.
  EXPECT_EQ(result.killedBySignal, 0);
  EXPECT_EQ(result.exitCode, 128 + SIGTERM);
  EXPECT_EQ(result.err, "");
}

// A pipe that the test holds open for reading, already full, and never
// reads: whatever the game writes to it waits.
struct StalledPipe {
  // Stays -1 when the pipe cannot be made, and the tests assert on it before they use the pipe.
  int reader = -1;
  explicit StalledPipe(const std::filesystem::path& path) {
    if (::mkfifo(path.c_str(), 0600) != 0) return;
    // The reader has to come first: opening a pipe for writing without waiting fails while no one
    // has it open for reading.
    reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    const std::string block(4096, 'x');
    // Writes until the pipe takes no more and the call returns -1 instead of waiting. What was
    // written stays after the writer closes, because the reader is still open.
    while (::write(writer, block.data(), block.size()) > 0) {}
    ::close(writer);
  }
  ~StalledPipe() { ::close(reader); }
};

TEST_F(ExecutableTest, AScriptOutputThatNothingReadsFailsNamingItAndFreesTheFolder) {
  struct Case {
    std::string command;
    std::string message;
  };
  const Case cases[] = {
      {"tree out.json", "tavrenquil: script.txt:2: tree: cannot write out.json: no program reads it\n"},
      {"screenshot out.png", "tavrenquil: script.txt:2: cannot save out.png: no program reads it\n"},
      {"clipboard out.txt", "tavrenquil: script.txt:2: cannot write out.txt: no program reads it\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // The file is whatever follows the command's first space: "tree out.json" gives "out.json".
    // The pipe made there has no reader, and an ordinary open for writing would wait for one
    // without end.
    const std::filesystem::path pipe = work / c.command.substr(c.command.find(' ') + 1);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    WriteScript("frames 3\n" + c.command + "\n");
    auto child = Game({"--headless", "--script", "script.txt"});
    child.timeout = 20s;
    const auto result = child.Run();
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, c.message);
    // The name must be free again, since mkfifo fails on an existing path and the stalled pipe
    // below uses "out.json" once more.
    std::filesystem::remove(pipe);
  }
  // One whose reader stops reading is given up after a while.
  StalledPipe stalled(work / "out.json");
  ASSERT_GE(stalled.reader, 0);
  WriteScript("frames 3\ntree out.json\n");
  auto child = Game({"--headless", "--script", "script.txt"});
  // Leaves ample room beyond the 5 seconds named in the expected message, so a time-out here means
  // the game did not give up.
  child.timeout = 30s;
  const auto result = child.Run();
  ASSERT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err,
            "tavrenquil: script.txt:2: tree: cannot write out.json: nothing read it for 5 seconds\n");
  // A normal run on the same data folder succeeds only if the failed one let go of its lock.
  EXPECT_EQ(Game({"--headless", "--frames", "3"}).Run().exitCode, 0) << "the folder is free again";
}

TEST_F(ExecutableTest, ASignalEndsARunThatWaitsOnItsOutput) {
  StalledPipe stalled(work / "shot.png");
  ASSERT_GE(stalled.reader, 0);
  WriteScript("frames 3\nscreenshot shot.png\n");
  // One pipe serves both runs, as it is never read and so stays full.
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    auto child = Game({"--headless", "--script", "script.txt"});
    // Less than the 5 seconds after which the game gives up on its output, so the signal is what
    // ends the run: 143 for SIGTERM, 130 for SIGINT.
    child.signalAfter = {{1000ms, signal}};
    child.signalOnceExists = data.Path() / ".lock";
    child.timeout = 30s;
    const auto result = child.Run();
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.killedBySignal, 0);
    EXPECT_EQ(result.exitCode, 128 + signal) << result.err;
  }
}

}  // namespace
