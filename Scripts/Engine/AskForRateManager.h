#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Core/Clock.h"

namespace Engine {

class PrefsManager;

// When the game may ask the player for a store rating: from the fifth start
// on, at most once a run, never again once the player accepted or declined,
// and, after "ask me again", only once more than three whole days have
// passed.
class AskForRateManager {
 public:
  static constexpr const char* AskAgainKey = "rate_ask_again";
  static constexpr const char* AskedTimeKey = "rate_asked_time";

  explicit AskForRateManager(const PrefsManager& prefsManager) : _prefsManager(prefsManager) {}

  bool CanAskForRate() const;
  void AskedForRate(bool askAgain);
  void DontAskAgainInThisSession() { _canAskInThisSession = false; }

  // The stored form of a time: 100-nanosecond ticks since 0001-01-01 UTC,
  // with bit 62 set to mark the time as UTC.
  static std::string ToStoredTime(Platform::UtcTime time);
  // nullopt for text that is not such a number.
  static std::optional<Platform::UtcTime> FromStoredTime(const std::string& text);

 private:
  int GetDaysSinceAskedTime() const;
  bool CanAskForRateAndroid() const;
  bool CanAskForRateIphone() const;

  const PrefsManager& _prefsManager;
  bool _canAskInThisSession = true;
};

}  // namespace Engine
