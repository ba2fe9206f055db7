/*
 * Decides whether the player may be asked for a rating and records the answer in the stored
 * settings. CanAskForRate joins a flag held for this run, the number of runs and two stored
 * values: whether asking again is allowed, and when the player last answered. AskedForRate writes
 * both values and lowers the flag, which nothing here raises again.
 */
#include "Scripts/Engine/AskForRateManager.h"

#include <charconv>
#include <chrono>
#include <limits>

#include "Platform/Io/Settings.h"
#include "Scripts/Engine/PrefsManager.h"

namespace Engine {

using Platform::Io::Settings;

namespace {
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kTicksAtUnixEpoch = 621'355'968'000'000'000;
constexpr int64_t kUtcKind = int64_t{1} << 62;
constexpr int64_t kTicksMask = kUtcKind - 1;
constexpr int64_t kTicksPerDay = 864'000'000'000;
constexpr int kMinimumRuns = 5;
constexpr int kAndroidDays = 3;
constexpr int kIphoneDays = 14;
}  // namespace

std::string AskForRateManager::ToStoredTime(Platform::UtcTime time) {
  // 1970-01-01 itself gives 0 + 621355968000000000 ticks, and one day later 864000000000 more. The
  // UTC mark is added afterwards, above the bits the ticks use.
  const int64_t ticks =
      std::chrono::duration_cast<Ticks>(time.time_since_epoch()).count() + kTicksAtUnixEpoch;
  return std::to_string(ticks + kUtcKind);
}

std::optional<Platform::UtcTime> AskForRateManager::FromStoredTime(const std::string& text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit, so "12x" parses as 12 and only the
  // end check rejects it. Empty or overflowing text sets the error. A negative value has to go
  // too, since the mask below would turn it into an unrelated time.
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  // The kind bits above the ticks say only how the time was taken; ours are UTC.
  const Ticks sinceEpoch((value & kTicksMask) - kTicksAtUnixEpoch);
  return Platform::UtcTime(std::chrono::duration_cast<Platform::UtcTime::duration>(sinceEpoch));
}

bool AskForRateManager::CanAskForRate() const {
  return _canAskInThisSession && _prefsManager.GetTimesRun() >= kMinimumRuns && CanAskForRateAndroid();
}

bool AskForRateManager::CanAskForRateAndroid() const {
  // A missing key reads as 1, so a player who never answered is not held back. Days are whole
  // ones: 3 days and 23 hours count as 3 and are refused, 4 days pass.
  return Settings::GetInt(AskAgainKey, 1) == 1 && GetDaysSinceAskedTime() > kAndroidDays;
}

bool AskForRateManager::CanAskForRateIphone() const {
  return Settings::GetInt(AskAgainKey, 1) == 1 && GetDaysSinceAskedTime() > kIphoneDays;
}

int AskForRateManager::GetDaysSinceAskedTime() const {
  const std::string stored = Settings::GetString(AskedTimeKey);
  const auto askedAt = stored.empty() ? std::nullopt : FromStoredTime(stored);
  // Never answered, or a time we cannot read: nothing holds the request back.
  if (!askedAt) return std::numeric_limits<int>::max();
  const int64_t ticks = std::chrono::duration_cast<Ticks>(Platform::Clock::UtcNow() - *askedAt).count();
  const int64_t days = ticks / kTicksPerDay;  // toward zero, so a clock set back gives a negative count
  if (days > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (days < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(days);
}

void AskForRateManager::AskedForRate(bool askAgain) {
  // A stored 0 blocks later requests whatever the time says; with 1, the new time starts the wait
  // over.
  Settings::SetInt(AskAgainKey, askAgain ? 1 : 0);
  Settings::SetString(AskedTimeKey, ToStoredTime(Platform::Clock::UtcNow()));
  Settings::Save();
  _canAskInThisSession = false;
}

}  // namespace Engine
