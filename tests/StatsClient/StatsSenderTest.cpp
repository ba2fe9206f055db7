/*
 * Runs the statistics client against a local HTTP server and compares the exact requests that
 * arrive. A session opens in two exchanges: /init answers with a key and the server's date, and
 * /start reports the session's numbers under that key. Events and pings then carry the key. Counts
 * and dates live in stored settings, so a test either wipes them for a fresh device or restarts
 * the game to stand for another run. Time is moved by advancing the clock, and frames must run
 * until the client is idle before the requests are read.
 */
#include "Scripts/StatsClient/StatsSender.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Io/Settings.h"
#include "tests/StatsClient/StatsServerFixture.h"

namespace StatsClient::Testing {
namespace {

using Requests = std::vector<std::string>;

// Requests are compared as whole strings, so the order of the parameters here is part of what is
// checked.
std::string StartQuery(const std::string& key, const std::string& firstTime, int number, int numberToday) {
  return "/start?sk=" + key + "&gn=tavrenquilandroid&ft=" + firstTime + "&sn=" + std::to_string(number) +
         "&snd=" + std::to_string(numberToday);
}

class StatsSenderTest : public StatsServerFixture {
 protected:
  // The session is open and what it sent so far is forgotten.
  void OpenSession() {
    // Running until idle lets both /init and /start finish. The assertion leaves only this helper
    // when it fails, so the calling test still goes on.
    RunUntilIdle();
    ASSERT_TRUE(sender->IsStarted());
    TakeRequests();
  }
};

// The reply is a six-character key followed by an eight-digit date with nothing around it. Any
// other length, even one trailing line end, switches the client off, and /start is never
// requested.
TEST_F(StatsSenderTest, OnlyAFourteenCharacterInitReplyOpensASession) {
  struct Case {
    std::string reply;
    bool opens;
    std::string start;
  };
  // The accented key is 15 bytes but 14 characters, and its two-byte letter is escaped byte by
  // byte in the query. Its literal is split because the letters d, e and f would otherwise be read
  // as part of the hex escape.
  const Case cases[] = {
      {"abcdef20261224", true, "/start?sk=abcdef&gn=tavrenquilandroid&ft=20261224&sn=1&snd=1"},
      // Characters, not bytes: a key of six letters one of which takes two.
      {"ab\xc3\xa9"
       "def20261224",
       true, "/start?sk=ab%c3%a9def&gn=tavrenquilandroid&ft=20261224&sn=1&snd=1"},
      {"abcdef2026122", false, ""},
      {"abcdef202612245", false, ""},
      {"", false, ""},
      {"abcdef20261224\n", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    // Every row expects session number 1, so what the previous row stored must go.
    Platform::Io::Settings::DeleteAll();
    const std::string reply = c.reply;
    // The handler keeps its own copy of the reply, because the server calls it later, from a
    // thread of its own.
    SetHandler("init", [reply](const httplib::Request&, httplib::Response& res) {
      res.set_content(reply, "text/plain");
    });
    StartGame();
    RunUntilIdle();
    EXPECT_EQ(sender->IsStarted(), c.opens);
    EXPECT_EQ(sender->IsDisabled(), !c.opens);
    const Requests expected = c.opens ? Requests{"/init", c.start} : Requests{"/init"};
    EXPECT_EQ(TakeRequests(), expected);
  }
}

// The total rises with each run and the first date never changes, while the day's number goes back
// to 1 whenever the server's date differs from the last one, also after a skipped day, as in the
// last row.
TEST_F(StatsSenderTest, SessionsAreCountedPerDeviceAndPerServerDay) {
  struct Case {
    const char* today;
    std::string start;
  };
  // Each row is another run of the game on the same device.
  const Case runs[] = {
      {"20261224", StartQuery("kkkkk1", "20261224", 1, 1)},
      {"20261224", StartQuery("kkkkk2", "20261224", 2, 2)},
      {"20261225", StartQuery("kkkkk3", "20261224", 3, 1)},
      {"20261225", StartQuery("kkkkk4", "20261224", 4, 2)},
      {"20261227", StartQuery("kkkkk5", "20261224", 5, 1)},
  };
  for (const Case& run : runs) {
    SCOPED_TRACE(run.start);
    SetToday(run.today);
    RestartGame();
    RunUntilIdle();
    EXPECT_EQ(TakeRequests(), (Requests{"/init", run.start}));
    // The search text includes the equals sign, so it can't match "&snd=", and stoi stops at the
    // next ampersand.
    EXPECT_EQ(sender->GetSessionNumber(), std::stoi(run.start.substr(run.start.find("&sn=") + 4)));
  }
}

// Parameters are numbered from 1 in the order given. Escapes use lower-case hex and a space
// becomes %20, while -._~()* go through unescaped: "0,1/2" arrives as 0%2c1%2f2.
TEST_F(StatsSenderTest, EventsGoOutInOrderWithNumberedParametersFormEncoded) {
  OpenSession();
  sender->Event("rate_ask", {{"answer", "yes"}});
  sender->Event("help_show");
  sender->Event("stats", {{"level", "daily5 12"}, {"finished", "true"}, {"counts", "0,1/2"}});
  sender->Event("share", {{"text", "@&;:<>=?\"'/\\!#%+$,{}|^[]` -._~()*"}});
  RunUntilIdle();
  EXPECT_EQ(
      TakeRequests(),
      (Requests{"/event?sk=kkkkk1&n=rate_ask&p1=answer&pv1=yes", "/event?sk=kkkkk1&n=help_show",
                "/event?sk=kkkkk1&n=stats&p1=level&pv1=daily5%2012&p2=finished&pv2=true&p3=counts&"
                "pv3=0%2c1%2f2",
                "/event?sk=kkkkk1&n=share&p1=text&pv1="
                "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60%20-._~()*"}));
  EXPECT_FALSE(sender->IsDisabled());
}

// The event is queued before there is a key, so it must come third, after /init and /start, and
// carry the key that /init gave.
TEST_F(StatsSenderTest, EventsBeforeTheSessionOpensWaitForItsKey) {
  sender->Event("start", {{"version", "0.1.0"}});
  RunUntilIdle();
  EXPECT_EQ(TakeRequests(), (Requests{"/init", StartQuery("kkkkk1", "20261224", 1, 1),
                                      "/event?sk=kkkkk1&n=start&p1=version&pv1=0.1.0"}));
}

// The limit is strict: 60 seconds of silence send nothing and 61 send one ping, however many
// touches the frame has. An event sent in that frame already tells the server of the activity, so
// the ping is dropped.
TEST_F(StatsSenderTest, APingFollowsActivityOnlyAfterAMinuteOfSilence) {
  struct Case {
    const char* what;
    int seconds;
    bool alsoEvent;
    Requests expected;
  };
  const Case cases[] = {
      {"within the minute", 60, false, {}},
      {"after it", 61, false, {"/playing?sk="}},
      {"an event in the same frame drops the ping", 61, true, {"/event?sk=&n=help_show"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Platform::Io::Settings::DeleteAll();
    StartGame();
    OpenSession();
    sender->Playing();  // the first touch of the day: its report goes out first
    RunUntilIdle();
    TakeRequests();
    Platform::Clock::Advance(std::chrono::seconds(c.seconds));
    sender->Playing();
    sender->Playing();
    if (c.alsoEvent) sender->Event("help_show");
    RunUntilIdle();
    Requests expected = c.expected;
    // Each start gets a new key, so it is put into the expected text only now: "/playing?sk="
    // becomes "/playing?sk=" followed by the latest key.
    for (std::string& request : expected) request.insert(request.find("sk=") + 3, LastKey());
    EXPECT_EQ(TakeRequests(), expected);
    // Nothing was sent in this row, so its silence would go on past the minute and the check below
    // would not hold.
    if (c.expected.empty()) continue;
    // Whatever went out just now counts as communication.
    Platform::Clock::Advance(std::chrono::seconds(59));
    sender->Playing();
    RunUntilIdle();
    EXPECT_EQ(TakeRequests(), Requests{});
  }
}

// At exactly 600 seconds the old key still serves, and that event starts the silence anew. At 601
// the session has lapsed: the first event sets off /init and /start, and both events wait and
// leave under the new key.
TEST_F(StatsSenderTest, AfterTenMinutesOfSilenceANewSessionCarriesTheNextEvent) {
  OpenSession();
  Platform::Clock::Advance(std::chrono::seconds(600));
  sender->Event("share");
  RunUntilIdle();
  EXPECT_EQ(TakeRequests(), Requests{"/event?sk=kkkkk1&n=share"});

  Platform::Clock::Advance(std::chrono::seconds(601));
  sender->Event("help_show");
  sender->Event("share");
  RunUntilIdle();
  EXPECT_EQ(TakeRequests(), (Requests{"/init", StartQuery("kkkkk2", "20261224", 2, 2),
                                      "/event?sk=kkkkk2&n=help_show", "/event?sk=kkkkk2&n=share"}));
  EXPECT_EQ(sender->GetSessionNumber(), 2);
}

// The number sent counts the days on which the game was played, not calendar days, so the 30th is
// day 3 after the 24th and 25th. Keys advance with every run, also with those that report nothing,
// hence 1, 3 and 5.
TEST_F(StatsSenderTest, DailyPlayingIsReportedOncePerServerDayAcrossRestarts) {
  struct Case {
    const char* today;
    Requests expected;  // after the run's session opened, for its touches
  };
  const Case runs[] = {
      {"20261224", {"/event?sk=kkkkk1&n=daily_playing&p1=day&pv1=1"}}, {"20261224", {}},
      {"20261225", {"/event?sk=kkkkk3&n=daily_playing&p1=day&pv1=2"}}, {"20261225", {}},
      {"20261230", {"/event?sk=kkkkk5&n=daily_playing&p1=day&pv1=3"}},
  };
  for (const Case& run : runs) {
    SCOPED_TRACE(run.today);
    SetToday(run.today);
    RestartGame();
    sender->Playing();  // before the session opens: nothing to report yet
    OpenSession();
    // The clock stands still between the touches, so no ping is due and only the first touch can
    // send anything.
    for (int touch = 0; touch < 3; ++touch) {
      sender->Playing();
      RunUntilIdle();
    }
    EXPECT_EQ(TakeRequests(), run.expected);
  }
}

TEST_F(StatsSenderTest, AClientWithoutAServerSendsNothing) {
  for (const std::string url : {"", "ftp://127.0.0.1/", "file:///tmp", "127.0.0.1"}) {
    SCOPED_TRACE(url);
    // The old runtime is destroyed before the next is built, and sender points into it, so sender
    // must be set again before use.
    game.reset();
    game = std::make_unique<TestSupport::RuntimeFixture>();
    sender = &game->scene->CreateObject(StatsSender::ObjectName).AddComponent<StatsSender>();
    sender->Init(url, "tavrenquilandroid");
    sender->Event("start", {{"version", "0.1.0"}});
    sender->Playing();
    // Even before a frame has run, neither the event nor the touch has begun a request.
    EXPECT_FALSE(sender->IsBusy());
    game->Frames(3);
    EXPECT_TRUE(sender->IsDisabled());
    for (int level = 1; level <= 100; ++level) sender->Event("started", {{"level", std::to_string(level)}});
    EXPECT_EQ(sender->QueuedEventCount(), 0u) << "a long run keeps no events it will never send";
  }
  EXPECT_EQ(TakeRequests(), Requests{});
}

TEST_F(StatsSenderTest, WithoutTheNetworkLibraryTheClientSwitchesOffAndSendsNothing) {
  game.reset();
  game = std::make_unique<TestSupport::RuntimeFixture>();
  sender = &game->scene->CreateObject(StatsSender::ObjectName).AddComponent<StatsSender>();
  // Set before Init, so that the first request already meets the missing library. The address is
  // the working server's, so an empty request list shows that the client itself stayed silent.
  sender->httpOptions.curlLibrary = "libtavrenquil-no-curl.so.4";
  sender->Init(Url(), "tavrenquilandroid");
  sender->Event("start", {{"version", "0.1.0"}});
  RunUntilIdle(100);
  EXPECT_TRUE(sender->IsDisabled());
  sender->Event("started", {{"level", "1"}});
  game->Frames(3);
  EXPECT_EQ(sender->QueuedEventCount(), 0u);
  EXPECT_EQ(TakeRequests(), Requests{}) << "the server never heard from it";
}

TEST(StatsServerAddressTest, OnlyHttpAndHttpsWithAHost) {
  struct Case {
    const char* url;
    bool accepted;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080", true},
      {"https://stats.example/api", true},
      {"http://", false},
      {"https:///x", false},
      {"ftp://stats.example", false},
      {"stats.example", false},
      {"", false},
      {"HTTP://stats.example", false},
  };
  for (const Case& c : cases) EXPECT_EQ(StatsSender::IsServerAddress(c.url), c.accepted) << c.url;
}

}  // namespace
}  // namespace StatsClient::Testing
