/*
 * The game and a real statistics server run as separate processes, and the tests compare the
 * events the server stored with what the game should have reported. The server object starts the
 * process and learns its address, the game is given that address on its command line, and the
 * stored events are read back once the game has exited. Server database and player data share one
 * temporary folder but stay in separate places within it. Other tests check that play is
 * unaffected when the server is gone and that unusable addresses are refused.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/Support/ChildProcess.h"
#include "tests/Support/Files.h"
#include "tests/Support/HeadlessGameTest.h"

namespace {

// Two steps up from the test data folder lead to the project root: /r/tests/data becomes /r, and
// the script is then sought in /r/tools.
const std::filesystem::path kServer =
    std::filesystem::path(TAVRENQUIL_TEST_DATA).parent_path().parent_path() / "tools" / "stats_server.py";

using TestSupport::Slurp;

// The reference statistics server, run beside the test on a free loopback
// port for as long as the object lives.
class ReferenceServer {
 public:
  // Port 0 lets the system choose a free port, so the parent can learn the address only from the
  // server's output file. If the server never announces itself, the address stays empty, and
  // callers must check for that before using it.
  explicit ReferenceServer(const std::filesystem::path& folder) : db_(folder / "stats.sqlite") {
    const std::filesystem::path out = folder / "server.out";
    pid_ = fork();
    if (pid_ == 0) {
      // From the fork on, the child only redirects its output and replaces itself. If python3
      // cannot be started, _exit leaves at once, without running the test program's exit handlers
      // a second time.
      const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(fd, 1);
      ::execlp("python3", "python3", kServer.c_str(), "--db", db_.c_str(), "--port", "0", "--quiet", nullptr);
      ::_exit(127);
    }
    const std::string prefix = "listening on ";
    // Up to 1000 tries with pauses of 10 ms give the server about ten seconds to start.
    for (int i = 0; i < 1000 && url_.empty(); ++i) {
      const std::string line = Slurp(out);
      // Requiring the newline keeps a half-written line, and so a cut-off address, from being
      // accepted.
      if (line.find('\n') != std::string::npos && line.rfind(prefix, 0) == 0) {
        url_ = line.substr(prefix.size(), line.find('\n') - prefix.size());
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
  }
  ~ReferenceServer() {
    // A failed fork leaves -1 here, and kill with -1 would signal every process the user may
    // signal. Otherwise the wait after the signal means that the server has really ended when the
    // destructor returns, which the test with the server gone relies on.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }

  const std::string& Url() const { return url_; }

  // The stored events in the order they arrived, one "key name params" line
  // each.
  std::vector<std::string> Events() const {
    // A second process of the same script reads the database, so the events can be fetched while
    // the server is still running.
    TestSupport::ChildProcess show;
    show.args = {"/usr/bin/env", "python3", kServer.string(), "--db", db_.string(), "--show"};
    const auto result = show.Run();
    EXPECT_EQ(result.exitCode, 0) << result.err;
    std::vector<std::string> events;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) events.push_back(line);
    return events;
  }

 private:
  std::filesystem::path db_;
  pid_t pid_ = -1;
  std::string url_;
};

// The player's data folder sits beside the server's database.
struct StatsEndToEndTest : TestSupport::HeadlessGameTest {
  // The base class is constructed before this member, so its data folder already exists when the
  // path is built from it.
  std::filesystem::path playerData = data.Path() / "player";

  StatsEndToEndTest() { std::filesystem::create_directories(playerData); }

  // This hides the base class's Play so that the game uses the player's own folder. The no_proxy
  // setting keeps requests to the loopback address from being sent through a proxy configured on
  // the machine.
  TestSupport::ChildProcess::Result Play(std::vector<std::string> args) {
    TestSupport::ChildProcess child = Game(std::move(args), playerData);
    child.setEnvironment = {{"no_proxy", "127.0.0.1"}};
    return child.Run();
  }

  std::vector<std::string> PlayLevel(const std::string& statsUrl) {
    const auto script = std::filesystem::path(TAVRENQUIL_TEST_DATA) / "scripts" / "normal1-1.txt";
    return {"--stats-url", statsUrl, "--start", "normal1", "1", "--script", script.string()};
  }
};

// The "start" event with the version the binary reports of itself.
std::string Start() {
  TestSupport::ChildProcess version;
  version.args = {TAVRENQUIL_EXE, "--version"};
  const std::string out = version.Run().out;
  // The version is the text between the first space and the end of the line: for "tavrenquil 1.2"
  // the space is at 10 and the newline at 14, so three characters are taken from position 11.
  return "start\tversion=" + out.substr(out.find(' ') + 1, out.find('\n') - out.find(' ') - 1);
}

// Key and day vary; the rest of each line is what the game reported.
std::vector<std::string> WithoutKeyAndDay(const std::vector<std::string>& events) {
  std::vector<std::string> rest;
  // The key fills positions 0 to 5 and a tab follows at 6, so searching from 7 finds the tab after
  // the day. From "abc123", "5" and "start" joined by tabs, that tab is at 8 and the rest begins
  // at 9 with "start".
  for (const std::string& event : events) rest.push_back(event.substr(event.find('\t', 7) + 1));
  return rest;
}

TEST_F(StatsEndToEndTest, APlayedLevelReachesTheReferenceServerUnderOneSession) {
  ReferenceServer server(data.Path());
  ASSERT_FALSE(server.Url().empty()) << "the reference server did not start";
  // Typed on a physical keyboard: no touch, so no activity report comes
  // in between at a moment that depends on the network.
  const auto script = std::filesystem::path(TAVRENQUIL_TEST_DATA) / "scripts" / "daily5-1-keys.txt";
  const auto result =
      Play({"--stats-url", server.Url(), "--start", "daily5", "1", "--script", script.string()});
  ASSERT_FALSE(result.timedOut);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Slurp(playerData / "results.txt"), "daily5,1,f,2");

  const std::vector<std::string> events = server.Events();
  ASSERT_FALSE(events.empty());
  // The first six characters are the session key; finding the same one on all lines shows that the
  // whole run reported as one session.
  const std::string key = events.front().substr(0, 6);
  for (const std::string& event : events) EXPECT_EQ(event.substr(0, 6), key) << event;
  EXPECT_EQ(WithoutKeyAndDay(events), (std::vector<std::string>{
                                          Start(),
                                          "started\tlevel=daily5_1",
                                          "help_show",  // opened by itself for a first game
                                          "help_show",  // and closed
                                          "finished\tlevel=daily5_1 tries=2",
                                          "stats\tlevel=daily5 finished=1 / 1 counts=0, 1, 0, 0, 0",
                                      }));
}

TEST_F(StatsEndToEndTest, AHeadlessRunEndsOnlyOnceItsReportsAreAnswered) {
  ReferenceServer server(data.Path());
  ASSERT_FALSE(server.Url().empty()) << "the reference server did not start";
  // One frame is over long before the server can answer anything.
  const auto result = Play({"--stats-url", server.Url(), "--frames", "1"});
  ASSERT_FALSE(result.timedOut);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // The start event can be in the database only if the process waited for its report after the
  // single frame had passed.
  EXPECT_EQ(WithoutKeyAndDay(server.Events()), (std::vector<std::string>{Start()}));
}

TEST_F(StatsEndToEndTest, WithTheServerGoneTheSameRunPlaysTheSame) {
  std::string url;
  {
    // The address is copied out before the scope ends and stops the server, which leaves a
    // well-formed address where the server no longer listens.
    ReferenceServer server(data.Path());
    url = server.Url();
  }
  ASSERT_FALSE(url.empty());
  const auto result = Play(PlayLevel(url));
  ASSERT_FALSE(result.timedOut);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Slurp(playerData / "results.txt"), "normal1,1,f,2");
}

TEST_F(StatsEndToEndTest, StatsUrlTakesOnlyAnHttpOrHttpsAddress) {
  // Among the cases are a different scheme, an address with no scheme, and a scheme with no host
  // after it.
  for (const std::string url : {"ftp://127.0.0.1/", "127.0.0.1:8080", "", "http://"}) {
    SCOPED_TRACE(url);
    const auto result = Play({"--stats-url", url, "--frames", "2"});
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("is not an http or https address"), std::string::npos) << result.err;
  }
}

}  // namespace

namespace {

// A player with enough ended games leaves a level for the menu: the advert
// shown on the way is reported with its place.
TEST_F(StatsEndToEndTest, AnInterstitialIsReportedWithItsPlace) {
  ReferenceServer server(data.Path());
  ASSERT_FALSE(server.Url().empty()) << "the reference server did not start";
  std::ofstream(playerData / "settings.json") << R"({"times_run":2})";
  std::string results;
  // Eight finished levels are joined by semicolons with none in front:
  // "normal1,1,f,3;normal1,2,f,3" and so on. The run then starts at level 9, the first one without
  // a result.
  for (int level = 1; level <= 8; ++level)
    results += (level > 1 ? ";" : "") + ("normal1," + std::to_string(level)) + ",f,3";
  std::ofstream(playerData / "results.txt") << results;
  const auto script = work / "advert.txt";
  // Pressing AdvertClose also proves that the advert came up, since a press that finds no such
  // button ends the run with a failing exit code.
  std::ofstream(script) << "wait 3\npress MainMenuButton\nwait 4\npress AdvertClose\nwait 2\nquit\n";
  const auto result = Play(
      {"--stats-url", server.Url(), "--ads", "ok", "--start", "normal1", "9", "--script", script.string()});
  ASSERT_FALSE(result.timedOut);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const auto events = WithoutKeyAndDay(server.Events());
  // The event is searched for instead of comparing the whole list, so the other reports of this
  // run do not matter.
  EXPECT_NE(std::find(events.begin(), events.end(), "ad_interstitial\tplace=menu"), events.end())
      << ::testing::PrintToString(events);
}

}  // namespace
