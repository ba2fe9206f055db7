#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Clock.h"
#include "Platform/Core/Component.h"
#include "Platform/Net/HttpClient.h"
#include "Scripts/StatsClient/StatsData.h"
#include "Scripts/StatsClient/StatsEvent.h"

namespace StatsClient {

// Reports sessions, usage events and activity to the game's statistics
// server. It opens a session (the server hands out a key and its date),
// sends queued events one request at a time, pings "playing" while the
// player is active and reports each server day played once. It never
// retries: the first exchange that fails switches it off for the rest of
// the run, silently, and the game goes on as if it had never been there.
// Every request is asynchronous and polled once a frame; no frame waits for
// the network. Lives on the application object "StatsSender".
class StatsSender : public Platform::Component {
 public:
  static constexpr const char* ObjectName = "StatsSender";
  // Longest silence, in seconds, after which a session counts as over.
  static constexpr double SessionTimeout = 600;
  // Shortest silence, in seconds, after which activity is worth a ping.
  static constexpr double PlayingInterval = 60;

  static StatsSender* Get();

  // Whether an address is one the client may send to: http or https, with
  // a host.
  static bool IsServerAddress(std::string_view url);

  // The web client's limits, for the requests made from then on; tests
  // shorten the time-outs.
  Platform::Net::HttpClient::Options httpOptions;

  // An empty url (or one that is no server address) leaves the client off
  // for the run: it sends nothing.
  void Init(std::string url, std::string game);
  void Event(const std::string& name);
  void Event(const std::string& name, StatsEvent::Parameters parameters);
  // Activity of the player.
  void Playing();
  void RestartSessionIfNeeded();
  double GetSecondsSinceLastCommunication() const;
  int GetSessionNumber() const;

  // Switched off after a failed exchange (or never configured).
  bool IsDisabled() const { return _disabled; }
  bool IsStarted() const { return _started; }
  // Requests in flight, or work the next frames would send.
  bool IsBusy() const;
  // Events waiting for their batch.
  size_t QueuedEventCount() const { return _events.size(); }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Platform::Sequence InitSequence();
  Platform::Sequence StartSessionSequence();
  Platform::Sequence BatchSequence(std::vector<StatsEvent> events);
  Platform::Sequence EventSequence(const StatsEvent* event);
  Platform::Sequence PlayingSequence();
  void SendDailyPlayingEvent();
  bool IsStale() const;
  void NoteCommunication();

  std::shared_ptr<Platform::Net::HttpRequest> Request(const std::string& action,
                                                      const Platform::Net::HttpClient::QueryParams& params);
  // The reply's text, or nothing when the request failed.
  static std::optional<std::string> ReplyOf(const Platform::Net::HttpRequest& request);

  std::string _url;
  std::string _game;
  std::string _key;
  bool _shouldStart = false;
  bool _starting = false;
  bool _started = false;
  bool _disabled = false;
  std::string _todayDate;
  std::string _lastDailyPlayingDate;
  StatsData _statsData;
  std::vector<StatsEvent> _events;
  bool _sendingEvents = false;
  bool _sendPlaying = false;
  Platform::UtcTime _lastCommunicationTime = Platform::Clock::UtcNow();

  std::unique_ptr<Platform::Net::HttpClient> _http;
};

}  // namespace StatsClient
