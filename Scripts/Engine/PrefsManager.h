#pragma once

namespace Engine {

// The run counters kept in the stored settings. A stored value of the wrong
// type or out of range (a hand-edited file) reads as the default.
class PrefsManager {
 public:
  static constexpr const char* TimesRunKey = "times_run";
  static constexpr const char* InterstitialShownKey = "int_s";

  // Starts of the application, this one included once it is counted.
  int GetTimesRun() const;
  // Counts this start and saves at once.
  void IncreaseTimesRun();
  void SetTimesRun(int timesRun);
  // Whether an interstitial advert has been shown in the current run.
  bool GetInterstitialShown() const;
  void SetInterstitialShown(bool shown);
};

}  // namespace Engine
