#include "Platform/Net/HttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Platform::Net {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t SmallCap = 1000;

// Polls like the frame loop does until the request is done; gives up after
// a generous bound so a hung transfer fails the test instead of blocking it.
bool PollUntilDone(HttpClient& client, const HttpRequest& request) {
  // 5000 rounds with 2 ms of sleep give about ten seconds, longer than the five that /slow may
  // hold its reply. A request that is already done costs no poll.
  for (int poll = 0; poll < 5000 && !request.IsDone(); ++poll) {
    client.Poll();
    if (!request.IsDone()) std::this_thread::sleep_for(2ms);
  }
  // Asks afresh, because the last allowed poll may have finished the request.
  return request.IsDone();
}

// A server on the loopback interface with a few fixed replies, run in a
// thread of its own for the length of one test.
class HttpClientTest : public ::testing::Test {
 protected:
  // Routes are set and the port is bound before the thread starts, so a test body can build its
  // addresses at once. A failed ASSERT here skips the body, yet TearDown still runs.
  void SetUp() override {
    // A proxy configured on the machine must not intercept loopback requests.
    setenv("no_proxy", "127.0.0.1", 1);

    server.Get("/ok",
               [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    server.Get("/error", [](const httplib::Request&, httplib::Response& res) {
      // Sends the same body as /ok, so empty text in a test shows that the body of a failed reply
      // is dropped.
      res.status = 500;
      res.set_content("ok", "text/plain");
    });
    server.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
    // /hops/N redirects N times before it reaches /ok.
    server.Get(R"(/hops/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      // With N = 3 the chain is /hops/3, /hops/2, /hops/1, /ok: three redirects.
      const int left = std::stoi(req.matches[1]);
      res.set_redirect(left <= 1 ? "/ok" : "/hops/" + std::to_string(left - 1));
    });
    server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/hostname");
    });
    server.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    server.Get("/at-cap", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(SmallCap, 'a'), "text/plain");
    });
    server.Get("/over-cap", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(SmallCap + 1, 'a'), "text/plain");
    });
    // Announces no length, so only counting the bytes can catch it.
    server.Get("/over-cap-chunked", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
        // 501 bytes against a cap of 1000: the first chunk fits, the second brings the total to
        // 1002, so the cap is passed partway through the body.
        const std::string chunk(SmallCap / 2 + 1, 'a');
        sink.write(chunk.data(), chunk.size());
        sink.write(chunk.data(), chunk.size());
        sink.done();
        return true;
      });
    });
    server.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_param_value("v"), "text/plain");
    });
    server.Get("/target", [](const httplib::Request& req, httplib::Response& res) {
      // The target as it came over the wire, before decoding, so escapes and parameter order stay
      // visible.
      res.set_content(req.target, "text/plain");
    });
    // Holds the reply back until the test lets it go.
    server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // At most 500 waits of 10 ms, so the handler ends by itself after about five seconds.
      for (int i = 0; i < 500 && !release; ++i) std::this_thread::sleep_for(10ms);
      res.set_content("late", "text/plain");
    });

    port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    thread = std::thread([this] { server.listen_after_bind(); });
    for (int i = 0; i < 1000 && !server.is_running(); ++i) std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(server.is_running());
  }

  void TearDown() override {
    // Must come before the join: a handler still waiting in /slow sees the flag within about 10
    // ms, where the join could otherwise last for the rest of its five seconds.
    release = true;
    server.stop();
    // SetUp may have stopped before it made the thread, and joining an empty thread throws;
    // leaving a running one unjoined would end the process.
    if (thread.joinable()) thread.join();
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

  httplib::Server server;
  std::thread thread;
  int port = 0;
  // Atomic because the test thread writes it while a server thread reads it.
  std::atomic<bool> release = false;
};

TEST_F(HttpClientTest, OnlyACompleteTwoHundredReplyCounts) {
  struct Case {
    const char* path;
    bool succeeded;
    long status;
    std::string text;
  };
  // Three limits show here. The byte cap is inclusive: 1000 pass, 1001 fail. Five redirects are
  // followed, and the sixth ends the request with the 302 it last received. A reply cut off by the
  // cap keeps its status of 200 but gives no text.
  const Case cases[] = {
      {"/ok", true, 200, "ok"},
      {"/empty", true, 204, ""},
      {"/at-cap", true, 200, std::string(SmallCap, 'a')},
      {"/error", false, 500, ""},
      {"/missing", false, 404, ""},
      {"/redirect", true, 200, "ok"},
      {"/hops/5", true, 200, "ok"},
      {"/hops/6", false, 302, ""},
      {"/to-file", false, 302, ""},
      {"/over-cap", false, 200, ""},
      {"/over-cap-chunked", false, 200, ""},
  };
  HttpClient::Options options;
  options.maxReplyBytes = SmallCap;
  // One client serves the whole table, so a failed case must not spoil the ones after it.
  HttpClient client(options);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto request = client.Get(Url(c.path));
    EXPECT_FALSE(request->IsDone()) << "a request never finishes in the call that makes it";
    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_EQ(request->Succeeded(), c.succeeded) << request->Error();
    EXPECT_EQ(request->Status(), c.status);
    EXPECT_EQ(request->Text(), c.text);
    EXPECT_EQ(request->Error().empty(), c.succeeded);
  }
  EXPECT_EQ(client.PendingCount(), 0u);
}

TEST_F(HttpClientTest, RequestsRunSideBySide) {
  HttpClient client;
  const auto first = client.Get(Url("/ok"));
  const auto second = client.Get(Url("/echo?v=two"));
  EXPECT_EQ(client.PendingCount(), 2u);
  ASSERT_TRUE(PollUntilDone(client, *first));
  // Polling for the first request moves the second along too, so this may return without a single
  // poll.
  ASSERT_TRUE(PollUntilDone(client, *second));
  EXPECT_EQ(first->Text(), "ok");
  EXPECT_EQ(second->Text(), "two");
}

TEST_F(HttpClientTest, RefusedConnectionIsNoReply) {
  // A socket bound but not listening: connecting to its port is refused,
  // and nobody else can take the port meanwhile.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port in the zeroed address is 0, which lets the system pick a free one; getsockname then
  // tells which.
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), length), 0);
  ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const int closedPort = ntohs(address.sin_port);

  HttpClient client;
  const auto request = client.Get("http://127.0.0.1:" + std::to_string(closedPort) + "/init");
  ASSERT_TRUE(PollUntilDone(client, *request));
  EXPECT_FALSE(request->Succeeded());
  // Status 0 tells a missing reply from an HTTP failure such as 404, which keeps its status.
  EXPECT_EQ(request->Status(), 0);
  EXPECT_EQ(request->Text(), "");
  EXPECT_FALSE(request->Error().empty());
  // Held open until the request is over, since closing it would free the port for others.
  close(fd);
}

TEST_F(HttpClientTest, OtherSchemesAndBadAddressesFail) {
  HttpClient client;
  // The ftp address names the live server's port, so its failure cannot be put down to nobody
  // listening there.
  const std::string urls[] = {"file:///etc/hostname", "ftp://127.0.0.1:" + std::to_string(port) + "/ok",
                              "http://", ""};
  for (const auto& url : urls) {
    SCOPED_TRACE(url);
    const auto request = client.Get(url);
    EXPECT_FALSE(request->IsDone());
    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Text(), "");
  }
}

TEST_F(HttpClientTest, TimeOutIsNoReply) {
  HttpClient::Options options;
  // Far below the five seconds of /slow. Without the limit the reply "late" would still arrive
  // within the bound of PollUntilDone and count as a success.
  options.totalTimeout = 100ms;
  HttpClient client(options);
  const auto request = client.Get(Url("/slow"));
  ASSERT_TRUE(PollUntilDone(client, *request));
  EXPECT_FALSE(request->Succeeded());
  EXPECT_EQ(request->Text(), "");
}

TEST_F(HttpClientTest, DestroyingTheClientCancelsItsRequests) {
  std::shared_ptr<HttpRequest> request;
  {
    HttpClient client;
    request = client.Get(Url("/slow"));
    // Some 20 ms of polling gives the transfer time to get under way, so that the client is
    // destroyed with a request in progress and not merely a queued one.
    for (int i = 0; i < 20; ++i) {
      client.Poll();
      std::this_thread::sleep_for(1ms);
    }
    ASSERT_FALSE(request->IsDone());
  }
  // The shared pointer keeps the request readable after its client is gone; the destructor has to
  // mark it done, or a caller waiting on it would wait for ever.
  EXPECT_TRUE(request->IsDone());
  EXPECT_FALSE(request->Succeeded());
  EXPECT_EQ(request->Text(), "");
}

TEST_F(HttpClientTest, EscapedQueryArrivesIntact) {
  const std::string values[] = {
      "a b/c", "x&y=z;w", "100%+1", "caf\xc3\xa9 \xe2\x9c\x93", "{[|^`\"'<>?#!$,@:\\]}", "-._~()*"};
  HttpClient client;
  for (const auto& value : values) {
    SCOPED_TRACE(value);
    // A round trip: BuildQuery escapes the value, the server decodes it, and the reply must equal
    // the original. An unescaped "&" would cut the value short, and a bare "+" would come back as
    // a space.
    const auto request = client.Get(Url("/echo?" + HttpClient::BuildQuery({{"v", value}})));
    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Text(), value);
  }

  const auto target =
      client.Get(Url("/target?" + HttpClient::BuildQuery({{"sk", "ab12cd"}, {"n", "rate ask"}})));
  ASSERT_TRUE(PollUntilDone(client, *target));
  EXPECT_EQ(target->Text(), "/target?sk=ab12cd&n=rate%20ask") << "sent as built, in order";
}

TEST(HttpAnswerTest, AnsweredRequestsFinishAtTheNextPollAndNeverGoOut) {
  HttpClient::Options options;
  options.maxReplyBytes = SmallCap;
  std::vector<std::string> asked;
  // Captures the list by reference, so the list is declared before the clients that use this
  // function.
  options.answer = [&asked](const std::string& url) -> std::optional<std::string> {
    asked.push_back(url);
    if (url.ends_with("/none")) return std::nullopt;
    if (url.ends_with("/big")) return std::string(SmallCap + 1, 'a');
    if (url.ends_with("/cap")) return std::string(SmallCap, 'a');
    return "ok";
  };
  HttpClient client(options);
  // Port 1 on loopback: a request that did go out could not succeed.
  const auto ok = client.Get("http://127.0.0.1:1/ok");
  const auto none = client.Get("http://127.0.0.1:1/none");
  const auto big = client.Get("http://127.0.0.1:1/big");
  const auto cap = client.Get("http://127.0.0.1:1/cap");
  EXPECT_FALSE(ok->IsDone()) << "a request never finishes in the call that made it";
  EXPECT_EQ(client.PendingCount(), 4u);
  // The function is asked during Poll and not during Get; a single poll then settles all four
  // requests.
  EXPECT_TRUE(asked.empty());

  client.Poll();
  EXPECT_EQ(client.PendingCount(), 0u);
  EXPECT_EQ(asked.size(), 4u);
  EXPECT_TRUE(ok->Succeeded());
  EXPECT_EQ(ok->Text(), "ok");
  EXPECT_EQ(ok->Status(), 200);
  EXPECT_TRUE(none->IsDone());
  // An empty optional finishes the request as a failure instead of sending it out.
  EXPECT_FALSE(none->Succeeded());
  EXPECT_FALSE(big->Succeeded()) << "the reply cap holds for answers too";
  EXPECT_EQ(big->Text(), "");
  EXPECT_EQ(cap->Text().size(), SmallCap);

  std::shared_ptr<HttpRequest> cancelled;
  {
    HttpClient gone(options);
    // Its answer would be "ok", but the client goes away before any poll, so the request ends as
    // failed.
    cancelled = gone.Get("http://127.0.0.1:1/ok");
  }
  EXPECT_TRUE(cancelled->IsDone());
  EXPECT_FALSE(cancelled->Succeeded());
}

TEST_F(HttpClientTest, WithoutItsLibraryEveryRequestFailsSayingWhy) {
  struct Case {
    std::string library;
    std::string error;  // what the error must contain
  };
  // The two ways loading can go wrong: the file cannot be opened, or it opens but lacks the first
  // symbol looked up. The error names the library in both.
  const Case cases[] = {
      {"libtavrenquil-no-curl.so.4", "cannot load libtavrenquil-no-curl.so.4"},
      // A library that opens but is not libcurl.
      {"libc.so.6", "libc.so.6 has no symbol curl_global_init"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.library);
    HttpClient::Options options;
    options.curlLibrary = c.library;
    HttpClient client(options);
    const auto first = client.Get(Url("/ok"));
    // A second request shows that the reason is given again and not just to the first.
    const auto second = client.Get(Url("/ok"));
    EXPECT_FALSE(first->IsDone()) << "fails like any request, at the next poll";
    client.Poll();
    for (const auto& request : {first, second}) {
      EXPECT_TRUE(request->IsDone());
      EXPECT_FALSE(request->Succeeded());
      EXPECT_NE(request->Error().find(c.error), std::string::npos) << request->Error();
    }
  }
  // The real library still serves a client made after them.
  HttpClient client;
  // A failed load must not be remembered for clients made later with the default options.
  const auto ok = client.Get(Url("/ok"));
  ASSERT_TRUE(PollUntilDone(client, *ok));
  EXPECT_EQ(ok->Text(), "ok");
}

TEST(HttpFormTest, EscapesEverythingButUnreservedBytes) {
  struct Case {
    std::string value;
    std::string escaped;
  };
  // Letters, digits and -._~()* stay; other bytes become % and two lowercase hex digits, one byte
  // at a time, so the two UTF-8 bytes of é give %c3%a9. The control bytes need an explicit length
  // of 3, as the leading zero would end a C string.
  const Case cases[] = {
      {"", ""},
      {"yes", "yes"},
      {"AZaz09", "AZaz09"},
      {"-._~()*", "-._~()*"},
      {"a b", "a%20b"},
      {"a/b", "a%2fb"},
      {"@&;:<>=?\"'/\\!#%+$,{}|^[]`",
       "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
      {std::string("\x00\x1f\x7f", 3), "%00%1f%7f"},
      {"caf\xc3\xa9", "caf%c3%a9"},
      {"\xff", "%ff"},
  };
  for (const auto& c : cases) { EXPECT_EQ(HttpClient::EscapeForm(c.value), c.escaped) << c.escaped; }
}

TEST(HttpFormTest, QueryKeepsTheGivenOrder) {
  EXPECT_EQ(HttpClient::BuildQuery({}), "");
  EXPECT_EQ(HttpClient::BuildQuery({{"sk", "ab12cd"}, {"n", "rate_ask"}, {"p1", "answer"}, {"pv1", "yes"}}),
            "sk=ab12cd&n=rate_ask&p1=answer&pv1=yes");
  // Not sorted and not merged: z stays ahead of a, both entries for a are kept, and an empty value
  // still writes its "=".
  EXPECT_EQ(HttpClient::BuildQuery({{"z", "1"}, {"a", "x y"}, {"a", ""}}), "z=1&a=x%20y&a=");
  // Keys are escaped as well, or the "=" inside this one would end it early.
  EXPECT_EQ(HttpClient::BuildQuery({{"a=b", "c&d"}}), "a%3db=c%26d");
}

}  // namespace
}  // namespace Platform::Net
