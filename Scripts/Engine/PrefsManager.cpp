/*
 * Reads and writes a run count and an advert flag in the stored settings. Nothing is cached here,
 * and each setter calls Save at once.
 */
#include "Scripts/Engine/PrefsManager.h"

#include <limits>

#include "Platform/Io/Settings.h"

namespace Engine {

using Platform::Io::Settings;

int PrefsManager::GetTimesRun() const {
  const int timesRun = Settings::GetInt(TimesRunKey, 0);
  // A stored -3 reads as 0, so the next increase stores 1.
  return timesRun < 0 ? 0 : timesRun;
}

void PrefsManager::IncreaseTimesRun() {
  const int timesRun = GetTimesRun();
  // A counter at its end stays there rather than turn negative.
  SetTimesRun(timesRun == std::numeric_limits<int>::max() ? timesRun : timesRun + 1);
}

void PrefsManager::SetTimesRun(int timesRun) {
  Settings::SetInt(TimesRunKey, timesRun);
  Settings::Save();
}

// Only 1 counts as shown; an absent value or a 2 reads as false.
bool PrefsManager::GetInterstitialShown() const { return Settings::GetInt(InterstitialShownKey, 0) == 1; }

void PrefsManager::SetInterstitialShown(bool shown) {
  Settings::SetInt(InterstitialShownKey, shown ? 1 : 0);
  Settings::Save();
}

}  // namespace Engine
