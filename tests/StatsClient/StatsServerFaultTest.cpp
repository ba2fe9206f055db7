/*
 * Makes the server misbehave in one exchange at a time and checks that the client switches itself
 * off for the rest of the run while the game's frames go on. A table pairs each fault with the
 * request it hits; the fault becomes a handler for that request, and the others get proper
 * replies. The test then steps frames until the client is off, counting how many pass while the
 * server sits on its reply. Handlers run on the server's threads, so they share state with the
 * test loop through atomics.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "Platform/Io/Settings.h"
#include "Scripts/StatsClient/StatsSender.h"
#include "tests/StatsClient/StatsServerFixture.h"

namespace StatsClient::Testing {
namespace {

// What the server does in place of a proper reply.
enum class Fault { Refused, Status500, NeverAnswers, WrongText, Garbage, ClosedMidReply, Dripped, Huge };

class StatsServerFaultTest : public StatsServerFixture {
 protected:
  // Waits in small slices so that the test's end can always cut it short.
  bool HoldFor(std::chrono::milliseconds span) {
    // Sleeps in 10 ms steps and looks at release before each one. The result is true only when the
    // whole span passed without a release, which tells the callers to go on sending.
    for (auto waited = 0ms; waited < span && !release; waited += 10ms) std::this_thread::sleep_for(10ms);
    return !release;
  }

  Handler Faulty(Fault fault, std::string wrongText) {
    switch (fault) {
      // No handler is needed, because the connection fails before any request reaches the server.
      case Fault::Refused:
        break;
      case Fault::Status500:
        // The body is the proper "ok", so only the status can make the client refuse the reply.
        return [](const httplib::Request&, httplib::Response& res) {
          res.status = 500;
          res.set_content("ok", "text/plain");
        };
      case Fault::NeverAnswers:
        return [this](const httplib::Request&, httplib::Response& res) {
          holding = true;
          HoldFor(30s);
          holding = false;
          res.set_content("ok", "text/plain");
        };
      case Fault::WrongText:
        // The text is captured by value, as the parameter is gone by the time the server calls the
        // handler.
        return [wrongText](const httplib::Request&, httplib::Response& res) {
          res.set_content(wrongText, "text/plain");
        };
      case Fault::Garbage:
        return [](const httplib::Request&, httplib::Response& res) {
          std::string bytes;
          // A fixed sequence, so each run sends the same bytes: 13, 180, 91 and so on, all 64
          // different because 167 is odd.
          for (int i = 0; i < 64; ++i) bytes.push_back(static_cast<char>((i * 167 + 13) % 256));
          res.set_content(bytes, "application/octet-stream");
        };
      case Fault::ClosedMidReply:
        return [](const httplib::Request&, httplib::Response& res) {
          // The header promises 14 bytes, the length of a proper /init reply, and only five are
          // sent.
          res.set_content_provider(14, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
            sink.write("abcde", 5);
            return false;  // drops the connection with nine bytes owed
          });
        };
      case Fault::Dripped:
        return [this](const httplib::Request&, httplib::Response& res) {
          res.set_chunked_content_provider("text/plain", [this](size_t offset, httplib::DataSink& sink) {
            holding = true;
            const std::string reply = "abcdef20261224";
            // Called again for each byte, with offset counting those already sent. The stream ends
            // when the text is complete, the test releases it or the client has hung up. The text
            // would be a valid /init reply after some 14 seconds, so the client has to give up on
            // the time it takes.
            if (offset >= reply.size() || !HoldFor(1s) || !sink.write(reply.data() + offset, 1)) {
              holding = false;
              sink.done();
            }
            return true;
          });
        };
      case Fault::Huge:
        return [this](const httplib::Request&, httplib::Response& res) {
          res.set_chunked_content_provider("text/plain", [this](size_t offset, httplib::DataSink& sink) {
            holding = true;
            // Paced, so that the reply takes many frames to reach the cap.
            const std::string chunk(64 * 1024, 'a');
            // The server itself stops at 64 MiB, which is 1024 chunks and at least 20 seconds at
            // this pace, so the handler ends even if the client never hangs up.
            if (offset >= 64u * 1024 * 1024 || !HoldFor(20ms) || !sink.write(chunk.data(), chunk.size())) {
              holding = false;
              sink.done();
            }
            return true;
          });
        };
    }
    return nullptr;
  }

  // An address on which nothing listens: the port is bound, not listening,
  // so nobody else can take it meanwhile.
  std::string RefusingUrl() {
    // The port is left at zero, so the system picks a free one and getsockname tells which. The
    // socket has to stay open for as long as the address is in use.
    closedSocket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(closedSocket, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(closedSocket, reinterpret_cast<sockaddr*>(&address), &length);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  }

  void TearDown() override {
    // The fixture goes first, so the port stays taken until it has been torn down; -1 means that
    // no socket was opened.
    StatsServerFixture::TearDown();
    if (closedSocket >= 0) close(closedSocket);
  }

  // Written by the handlers on the server's threads and read by the test loop, hence atomic.
  std::atomic<bool> holding = false;
  int closedSocket = -1;
};

// The wrong texts show that a reply must be exactly "ok": a line end, capitals or spaces around it
// all count as faults.
TEST_F(StatsServerFaultTest, AnyFaultOfTheServerSwitchesTheClientOffAndTheFramesGoOn) {
  struct Case {
    const char* name;
    Fault fault;
    const char* action;  // the exchange that goes wrong
    std::string wrongText = "";
    bool holdsItsReply = false;
  };
  const Case cases[] = {
      {"refused connection", Fault::Refused, "init"},
      {"HTTP 500 on init", Fault::Status500, "init"},
      {"HTTP 500 on an event", Fault::Status500, "event"},
      {"no reply to init", Fault::NeverAnswers, "init", "", true},
      {"no reply to a ping", Fault::NeverAnswers, "playing", "", true},
      {"start answered with a line end", Fault::WrongText, "start", "ok\n"},
      {"event answered in capitals", Fault::WrongText, "event", "OK"},
      {"ping answered with spaces", Fault::WrongText, "playing", " ok "},
      {"garbage for init", Fault::Garbage, "init"},
      {"garbage for start", Fault::Garbage, "start"},
      {"closed in the middle of init", Fault::ClosedMidReply, "init"},
      {"closed in the middle of an event", Fault::ClosedMidReply, "event"},
      {"init dripped a byte a second", Fault::Dripped, "init", "", true},
      {"many megabytes for init", Fault::Huge, "init", "", true},
      {"many megabytes for start", Fault::Huge, "start", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Platform::Io::Settings::DeleteAll();
    // This day's activity is reported already, so a touch sends just a ping.
    Platform::Io::Settings::SetString("stats.last-daily-playing-date", Today());
    // Handlers from the previous row are cleared first, so that just the one exchange goes wrong.
    // All of this comes before StartGame, since /init is the first request.
    SetHandler("init", nullptr);
    SetHandler("start", nullptr);
    SetHandler("event", nullptr);
    SetHandler("playing", nullptr);
    SetHandler(c.action, Faulty(c.fault, c.wrongText));
    StartGame(c.fault == Fault::Refused ? RefusingUrl() : "");
    TakeRequests();

    int updates = 0;
    auto& counter = game->scene->CreateObject("Counter").AddComponent<TestSupport::Recorder>();
    counter.onUpdate = [&updates] { ++updates; };

    // This one event takes the client through /init, /start and /event, so it reaches each fault
    // except those of the ping.
    sender->Event("start", {{"version", "0.1.0"}});
    bool touched = false;
    int frames = 0;
    int framesWhileHeld = 0;
    // The frame limit turns a client that never switches off into a failed check instead of an
    // endless loop.
    while (!sender->IsDisabled() && frames < 20000) {
      // A ping needs an open, idle session and more than a minute of silence, so the clock jumps
      // 61 seconds, once only.
      if (std::string(c.action) == "playing" && sender->IsStarted() && !sender->IsBusy() && !touched) {
        Platform::Clock::Advance(std::chrono::seconds(61));
        sender->Playing();
        touched = true;
      }
      const bool heldBefore = holding;
      Frame();
      ++frames;
      // A frame counts only if the server was holding both before and after it, so frames that
      // merely saw the hold begin or end are left out.
      if (heldBefore && holding) ++framesWhileHeld;
    }
    EXPECT_TRUE(sender->IsDisabled());
    EXPECT_EQ(updates, frames) << "every frame ran in full";
    if (c.holdsItsReply) {
      EXPECT_GE(framesWhileHeld, 10) << "frames went on while the server held its reply";
    }

    // Nothing more goes out in this run, whatever the player does.
    RunUntilIdle();
    const std::vector<std::string> sent = TakeRequests();
    if (c.fault != Fault::Refused) {
      ASSERT_FALSE(sent.empty());
      // The faulty exchange must be the last one the server saw. A path without a query, such as
      // /init, is compared whole, because find then returns npos.
      EXPECT_EQ(sent.back().substr(0, sent.back().find('?')), std::string("/") + c.action);
    }
    // Beyond the ten minutes after which a working client would open a new session, so this also
    // shows that a client that is off doesn't start again.
    Platform::Clock::Advance(std::chrono::seconds(700));
    sender->Event("share");
    sender->Playing();
    EXPECT_EQ(sender->QueuedEventCount(), 0u) << "events for a client that is off are dropped";
    game->Frames(10);
    EXPECT_FALSE(sender->IsBusy());
    EXPECT_EQ(TakeRequests(), std::vector<std::string>{});
    EXPECT_EQ(game->runtime.FailureCount(), 0);
  }
}

}  // namespace
}  // namespace StatsClient::Testing
