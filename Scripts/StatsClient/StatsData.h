#pragma once

#include <string>
#include <string_view>

namespace StatsClient {

// The statistics client's counters of this device, kept in the stored
// settings under "stats." and the name; every write is saved at once, so a
// run that ends abruptly does not count a session twice or forget a day.
class StatsData {
 public:
  static constexpr std::string_view KeyPrefix = "stats.";

  std::string GetString(std::string_view key, std::string_view defaultValue) const;
  void SetString(std::string_view key, std::string_view value);
  int GetInt(std::string_view key, int defaultValue) const;
  void SetInt(std::string_view key, int value);

  // Remembers the day of the first session ever opened here.
  void Init(const std::string& todayDate);
  // Counts a session opened on the server day todayDate.
  void UpdateSessions(const std::string& todayDate);

  int GetSessionNumber() const;
  int GetSessionNumberToday() const;
  std::string GetFirstTime() const;
  std::string GetCurrentDay() const;
  std::string GetLastDailyPlayingDate() const;
  void SetLastDailyPlayingDate(const std::string& date);
  int GetDailyPlayingDayCount() const;
  void SetDailyPlayingDayCount(int count);
};

}  // namespace StatsClient
