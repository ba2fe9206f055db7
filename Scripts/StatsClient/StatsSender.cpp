/*
 * Runs the exchange with the statistics server as a set of flags that Update reads each frame and
 * coroutines that change them as replies arrive. A session opens in two requests, "init" for the
 * key and date and then "start"; until the second is answered, events only queue up. Once started,
 * Update moves the queue into a batch that is sent event by event, and sends a ping when Playing
 * has asked for one. A reply other than the expected one sets _disabled, which nothing here clears
 * again.
 */
#include "Scripts/StatsClient/StatsSender.h"

#include <chrono>

#include "Platform/Core/Object.h"
#include "Platform/Core/Runtime.h"

namespace StatsClient {
namespace {

using Platform::Net::HttpClient;
using Platform::Net::HttpRequest;
using Platform::Wait::Until;

// Counted in characters, not bytes: the first 6 are the session key and the remaining 8 the
// server's date.
constexpr size_t InitReplyLength = 14;
constexpr size_t KeyLength = 6;
constexpr const char* Ok = "ok";

// The characters of a reply read as UTF-8, each as its own bytes; a byte
// that starts no valid character stands for one replacement character, as a
// UTF-8 decoder would read it.
std::vector<std::string> Utf8Characters(const std::string& text) {
  static const std::string Replacement = "\xef\xbf\xbd";
  std::vector<std::string> characters;
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the length: 0xC3 shifted right by 5 is 6, so a 2-byte
    // character starts there. A continuation byte such as 0xA9 matches no case and gets 0.
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xe  ? 3
                    : (lead >> 3) == 0x1e ? 4
                                          : 0;
    // The length is checked against the end of the text first, so the loop below never reads past
    // a character that was cut off.
    bool valid = length > 0 && i + length <= text.size();
    for (size_t k = 1; valid && k < length; ++k)
      valid = (static_cast<unsigned char>(text[i + k]) >> 6) == 0x2;
    if (valid) {
      characters.push_back(text.substr(i, length));
      i += length;
    } else {
      characters.push_back(Replacement);
      // Only one byte is skipped, so a valid character right after a bad byte is still recognised.
      ++i;
    }
  }
  return characters;
}

// Joins the half-open range from..to; the caller must make sure that to does not exceed the number
// of characters.
std::string Join(const std::vector<std::string>& characters, size_t from, size_t to) {
  std::string joined;
  for (size_t i = from; i < to; ++i) joined += characters[i];
  return joined;
}

}  // namespace

StatsSender* StatsSender::Get() { return Platform::Object::FindComponent<StatsSender>("StatsSender"); }

bool StatsSender::IsServerAddress(std::string_view url) {
  for (const std::string_view scheme : {"http://", "https://"}) {
    if (url.substr(0, scheme.size()) == scheme) {
      const std::string_view rest = url.substr(scheme.size());
      return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
    }
  }
  return false;
}

void StatsSender::Awake() {
  // A headless run ends only once what it sent has been answered or has
  // failed, so that a scripted run against a server is repeatable.
  GetRuntime().HoldExit(this, [this] { return IsBusy(); });
}

void StatsSender::OnDestroy() { GetRuntime().ReleaseExit(this); }

void StatsSender::Init(std::string url, std::string game) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  _url = std::move(url);
  _game = std::move(game);
  _statsData = StatsData();
  _shouldStart = true;
  // No server configured (or none the web client may reach): nothing is
  // ever sent anywhere.
  if (!IsServerAddress(_url)) _disabled = true;
}

bool StatsSender::IsBusy() const {
  // Checked before _disabled, so a request still in flight keeps the client busy even after it has
  // been switched off.
  if (_http && _http->PendingCount() > 0) return true;
  if (_sendingEvents) return true;
  if (_disabled || _url.empty()) return false;
  return _shouldStart || _starting || (_started && (!_events.empty() || _sendPlaying));
}

void StatsSender::Update() {
  // Polling goes on when the client is disabled, so that requests already sent can still finish.
  if (_http) _http->Poll();
  // What waited for a session that failed will never be sent.
  if (_disabled) _events.clear();
  if (_disabled || _url.empty()) return;
  // _shouldStart stays set until the session has been answered; _starting is what stops the
  // following frames from opening a second one.
  if (_shouldStart && !_starting) {
    _starting = true;
    Platform::Component::StartSequence(InitSequence());
  }
  if (!_started) return;
  if (!_events.empty() && !_sendingEvents) {
    _sendingEvents = true;
    // Events added while this batch is being sent collect in _events and form the next batch.
    std::vector<StatsEvent> batch = std::move(_events);
    _events.clear();
    Platform::Component::StartSequence(BatchSequence(std::move(batch)));
  }
  if (_sendPlaying) Platform::Component::StartSequence(PlayingSequence());
}

std::shared_ptr<HttpRequest> StatsSender::Request(const std::string& action,
                                                  const HttpClient::QueryParams& params) {
  // Created on the first request, so a run without a server never makes a web client.
  if (!_http) _http = std::make_unique<HttpClient>(httpOptions);
  std::string url = _url + "/" + action;
  if (!params.empty()) url += "?" + HttpClient::BuildQuery(params);
  return _http->Get(std::move(url));
}

std::optional<std::string> StatsSender::ReplyOf(const HttpRequest& request) {
  // No value, unlike an empty text, means that the request failed. Compared with Ok it is simply
  // unequal, so callers treat a failure and a wrong answer alike.
  if (!request.Succeeded()) return std::nullopt;
  return request.Text();
}

Platform::Sequence StatsSender::InitSequence() {
  _sendPlaying = false;
  const std::shared_ptr<HttpRequest> request = Request("init", {});
  // The coroutine's own shared pointer keeps the request alive while it is suspended, so the
  // condition can hold a plain pointer. The other sequences rely on the same arrangement.
  const HttpRequest* pending = request.get();
  const auto done = [pending] { return pending->IsDone(); };
  co_await Until(done);

  const std::optional<std::string> reply = ReplyOf(*request);
  const std::vector<std::string> characters = reply ? Utf8Characters(*reply) : std::vector<std::string>();
  if (!reply || characters.size() != InitReplyLength) {
    _disabled = true;
    co_return;
  }
  _key = Join(characters, 0, KeyLength);
  _todayDate = Join(characters, KeyLength, InitReplyLength);
  // Read from the settings so that a day already reported by an earlier run is not reported again.
  _lastDailyPlayingDate = _statsData.GetLastDailyPlayingDate();
  // Must come before the session starts, because the "start" request sends the first day along.
  _statsData.Init(_todayDate);
  co_await StartSessionSequence();
}

Platform::Sequence StatsSender::StartSessionSequence() {
  // Counted before the request is built, so the numbers sent include this session: the very first
  // one sends sn=1 and snd=1.
  _statsData.UpdateSessions(_todayDate);
  NoteCommunication();
  const HttpClient::QueryParams params = {{"sk", _key},
                                          {"gn", _game},
                                          {"ft", _statsData.GetFirstTime()},
                                          {"sn", std::to_string(_statsData.GetSessionNumber())},
                                          {"snd", std::to_string(_statsData.GetSessionNumberToday())}};
  const std::shared_ptr<HttpRequest> request = Request("start", params);
  const HttpRequest* pending = request.get();
  const auto done = [pending] { return pending->IsDone(); };
  co_await Until(done);

  if (ReplyOf(*request) == Ok) {
    _started = true;
  } else {
    _disabled = true;
  }
  // Cleared on both outcomes, and only now, so that IsBusy covers the whole opening.
  _shouldStart = false;
  _starting = false;
}

Platform::Sequence StatsSender::BatchSequence(std::vector<StatsEvent> events) {
  // Events are communication too: a ping still waiting is not needed.
  _sendPlaying = false;
  // Each event is awaited before the next is sent, which keeps their order. The pointer stays
  // valid because this coroutine owns the vector it was given.
  for (const StatsEvent& event : events) co_await EventSequence(&event);
  _sendingEvents = false;
}

Platform::Sequence StatsSender::EventSequence(const StatsEvent* event) {
  HttpClient::QueryParams params = {{"sk", _key}, {"n", event->Name}};
  // Parameters are numbered from 1 in pairs: the daily event for day 3 sends n=daily_playing,
  // p1=day and pv1=3.
  int number = 1;
  for (const auto& [name, value] : event->Params) {
    params.emplace_back("p" + std::to_string(number), name);
    params.emplace_back("pv" + std::to_string(number), value);
    ++number;
  }
  // The silence is measured from the moment of sending, not from the reply.
  NoteCommunication();
  const std::shared_ptr<HttpRequest> request = Request("event", params);
  const HttpRequest* pending = request.get();
  const auto done = [pending] { return pending->IsDone(); };
  co_await Until(done);
  if (ReplyOf(*request) != Ok) _disabled = true;
}

Platform::Sequence StatsSender::PlayingSequence() {
  _sendPlaying = false;
  NoteCommunication();
  const std::shared_ptr<HttpRequest> request = Request("playing", {{"sk", _key}});
  const HttpRequest* pending = request.get();
  const auto done = [pending] { return pending->IsDone(); };
  co_await Until(done);
  if (ReplyOf(*request) != Ok) _disabled = true;
}

void StatsSender::Event(const std::string& name) { Event(name, {}); }

void StatsSender::Event(const std::string& name, StatsEvent::Parameters parameters) {
  // Nothing drains the queue of a client that is off: kept, the events of a
  // long run would pile up in memory for good.
  if (_disabled) return;
  // Comes before the push: in a stale session this clears _started, so the event waits in the
  // queue and goes out under the new key.
  RestartSessionIfNeeded();
  _events.push_back(StatsEvent{name, std::move(parameters)});
}

void StatsSender::Playing() {
  RestartSessionIfNeeded();
  // Exactly 60 seconds of silence is not enough. Beyond 600 the line above has also asked for a
  // new session, and opening it drops the ping.
  if (GetSecondsSinceLastCommunication() > PlayingInterval) _sendPlaying = true;
  SendDailyPlayingEvent();
}

void StatsSender::RestartSessionIfNeeded() {
  if (!IsStale()) return;
  // A new session, with a new key, opens before anything else is sent.
  _shouldStart = true;
  _started = false;
}

bool StatsSender::IsStale() const { return GetSecondsSinceLastCommunication() > SessionTimeout; }

void StatsSender::SendDailyPlayingEvent() {
  // Without a started session there is no current server date to compare, so the report waits for
  // a later call of Playing. The date changes only when a session opens, so passing midnight
  // within one is not noticed here.
  if (_disabled || !_started || _lastDailyPlayingDate == _todayDate) return;
  const int count = _statsData.GetDailyPlayingDayCount() + 1;
  _statsData.SetDailyPlayingDayCount(count);
  Event("daily_playing", {{"day", std::to_string(count)}});
  // The copy in memory stops further reports in this run, the stored one those of later runs on
  // the same server day.
  _lastDailyPlayingDate = _todayDate;
  _statsData.SetLastDailyPlayingDate(_todayDate);
}

double StatsSender::GetSecondsSinceLastCommunication() const {
  // Before the first request this counts from the object's construction, so a new client does not
  // look stale at once.
  return std::chrono::duration<double>(Platform::Clock::UtcNow() - _lastCommunicationTime).count();
}

int StatsSender::GetSessionNumber() const { return _statsData.GetSessionNumber(); }

void StatsSender::NoteCommunication() { _lastCommunicationTime = Platform::Clock::UtcNow(); }

}  // namespace StatsClient
