// The statistics server's replies, fed to the client as if from the network:
// one reply a line, in the order the client asks ("!" for a request that
// fails, no more lines for no more answers). Whatever comes back, the client
// must never throw or hang, and once switched off it asks for nothing new
// and keeps no events.
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Runtime.h"
#include "Platform/Io/DataFolder.h"
#include "Platform/Io/Settings.h"
#include "Scripts/StatsClient/StatsSender.h"

using StatsClient::StatsSender;

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / ("stats-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

std::vector<std::string> Replies(std::string_view text) {
  std::vector<std::string> replies;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    replies.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return replies;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec))
    std::filesystem::remove_all(entry.path(), ec);
  Platform::Io::DataFolder::SetPath(Folder());
  Platform::Io::Settings::Reload();
  Platform::Clock::UseManual(*Platform::Clock::ParseLocalDateTime("2026-12-24 10:00:00"));

  const std::vector<std::string> replies = Replies(AsText(data, size));
  size_t answered = 0;
  Platform::Runtime runtime;
  runtime.SetRethrowFailures(true);
  runtime.RegisterScene("Root", [](Platform::Scene&) {});
  Platform::Scene& scene = runtime.LoadSceneNow("Root");
  auto& sender = scene.CreateObject(StatsSender::ObjectName).AddComponent<StatsSender>();
  // Off means off: past the batch under way (whose events still go out one
  // by one), not one more session, ping or batch.
  bool offBeforeThisBatch = false;
  sender.httpOptions.answer = [&](const std::string&) -> std::optional<std::string> {
    if (offBeforeThisBatch) __builtin_trap();
    if (answered >= replies.size()) return std::nullopt;
    const std::string& reply = replies[answered++];
    if (reply == "!") return std::nullopt;
    return reply;
  };

  double time = 0;
  const auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      runtime.GetInput().BeginFrame();
      time += 1.0 / 60;
      Platform::Clock::Advance(std::chrono::duration<double>(1.0 / 60));
      runtime.Step(1.0 / 60, time);
      if (sender.IsDisabled() && !sender.IsBusy()) offBeforeThisBatch = true;
    }
  };
  sender.Init("http://stats.invalid", "tavrenquilandroid");
  sender.Event("start", {{"version", "0.1.0"}});
  sender.Event("started", {{"level", "1"}});
  frames(20);
  // Activity after a minute's silence: the day's report (which stands for
  // the ping), then a ping of its own.
  for (int touch = 0; touch < 2; ++touch) {
    Platform::Clock::Advance(std::chrono::seconds(61));
    sender.Playing();
    frames(20);
  }
  // Past the session's time-out: a new session before the event.
  Platform::Clock::Advance(std::chrono::seconds(700));
  sender.Event("share");
  sender.Playing();
  frames(30);
  if (sender.IsBusy()) __builtin_trap();
  // A client that is off holds on to nothing it will never send.
  sender.Event("share");
  if (sender.IsDisabled() && sender.QueuedEventCount() != 0) __builtin_trap();
  return 0;
}
