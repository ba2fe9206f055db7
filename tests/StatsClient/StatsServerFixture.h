#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Core/Clock.h"
#include "Scripts/StatsClient/StatsSender.h"
#include "tests/Platform/CoreTestSupport.h"
#include "tests/Support/ScopedDataFolder.h"

namespace StatsClient::Testing {

using namespace std::chrono_literals;

// A statistics server on loopback that records every request as sent (path
// and raw query) and answers as each test tells it, and the client under
// test in a runtime of its own, on a fake clock and a fresh data folder.
class StatsServerFixture : public ::testing::Test {
 protected:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  void SetUp() override {
    setenv("no_proxy", "127.0.0.1", 1);
    Platform::Clock::UseManual(*Platform::Clock::ParseLocalDateTime("2026-12-24 10:00:00"));
    for (const char* action : {"init", "start", "event", "playing"}) {
      server.Get(std::string("/") + action,
                 [this, action](const httplib::Request& req, httplib::Response& res) {
                   Handler handler;
                   {
                     const std::lock_guard lock(mutex);
                     requests.push_back(req.target);
                     handler = handlers[action];
                   }
                   if (handler) {
                     handler(req, res);
                   } else if (std::string(action) == "init") {
                     res.set_content(NextKey() + Today(), "text/plain");
                   } else {
                     res.set_content("ok", "text/plain");
                   }
                 });
    }
    port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    thread = std::thread([this] { server.listen_after_bind(); });
    for (int i = 0; i < 1000 && !server.is_running(); ++i) std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(server.is_running());
    StartGame();
  }

  void TearDown() override {
    game.reset();
    release = true;
    server.stop();
    if (thread.joinable()) thread.join();
    Platform::Clock::UseSystem();
  }

  // A run of the game: a fresh runtime whose client starts on the server.
  void StartGame(std::string url = "") {
    game.reset();
    game = std::make_unique<TestSupport::RuntimeFixture>();
    sender = &game->scene->CreateObject(StatsSender::ObjectName).AddComponent<StatsSender>();
    sender->httpOptions.connectTimeout = 500ms;
    sender->httpOptions.totalTimeout = 1500ms;
    sender->Init(url.empty() ? Url() : url, "tavrenquilandroid");
  }

  // The game closed and opened again on the same data folder.
  void RestartGame() {
    game.reset();
    Platform::Io::Settings::Reload();
    StartGame();
  }

  // Frames until the client has nothing in flight or queued. The frame
  // loop never waits for the network, so the frames only sleep a little to
  // let the server answer.
  int RunUntilIdle(int maxFrames = 20000) {
    int frames = 0;
    do {
      Frame();
      ++frames;
    } while (sender->IsBusy() && frames < maxFrames);
    EXPECT_FALSE(sender->IsBusy()) << "still busy after " << frames << " frames";
    return frames;
  }

  void Frame() {
    game->Frames(1);
    std::this_thread::sleep_for(1ms);
  }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }

  void SetHandler(const std::string& action, Handler handler) {
    const std::lock_guard lock(mutex);
    handlers[action] = std::move(handler);
  }
  void SetToday(std::string date) {
    const std::lock_guard lock(mutex);
    today = std::move(date);
  }
  std::vector<std::string> TakeRequests() {
    const std::lock_guard lock(mutex);
    return std::exchange(requests, {});
  }
  std::string Today() {
    const std::lock_guard lock(mutex);
    return today;
  }
  std::string NextKey() {
    const std::lock_guard lock(mutex);
    return KeyNumber(++keysIssued);
  }
  std::string LastKey() {
    const std::lock_guard lock(mutex);
    return KeyNumber(keysIssued);
  }
  static std::string KeyNumber(int number) {
    const std::string digits = std::to_string(number);
    return std::string(6 - digits.size(), 'k') + digits;
  }

  TestSupport::ScopedDataFolder data;
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::atomic<bool> release = false;
  std::unique_ptr<TestSupport::RuntimeFixture> game;
  StatsSender* sender = nullptr;

  std::mutex mutex;
  std::vector<std::string> requests;
  std::map<std::string, Handler> handlers;
  std::string today = "20261224";
  int keysIssued = 0;
};

}  // namespace StatsClient::Testing
