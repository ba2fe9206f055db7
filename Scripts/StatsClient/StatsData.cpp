/*
 * Keeps session and daily-play counters in the stored settings, reading them afresh on each call,
 * so the object holds no state of its own. The named getters and setters go through the four
 * generic accessors, which add the key prefix and, on a write, save at once. An absent number
 * reads as 0 and an absent text as empty, which is how Init and UpdateSessions recognise a first
 * run.
 */
#include "Scripts/StatsClient/StatsData.h"

#include "Platform/Io/Settings.h"

namespace StatsClient {
namespace {

using Platform::Io::Settings;

// These names are part of what is stored on the device: after a rename, the old value is no longer
// found and its counter starts again from the default.
constexpr std::string_view FirstTime = "first-time";
constexpr std::string_view CurrentDay = "current-day";
constexpr std::string_view SessionNumber = "session-number";
constexpr std::string_view SessionNumberToday = "session-number-today";
constexpr std::string_view LastDailyPlayingDate = "last-daily-playing-date";
constexpr std::string_view DailyPlayingDayCount = "daily-playing-daycount";

std::string StoredKey(std::string_view key) { return std::string(StatsData::KeyPrefix) + std::string(key); }

}  // namespace

std::string StatsData::GetString(std::string_view key, std::string_view defaultValue) const {
  return Settings::GetString(StoredKey(key), defaultValue);
}

void StatsData::SetString(std::string_view key, std::string_view value) {
  Settings::SetString(StoredKey(key), value);
  // A failed save keeps the value in memory; the next write tries again.
  Settings::Save();
}

int StatsData::GetInt(std::string_view key, int defaultValue) const {
  return Settings::GetInt(StoredKey(key), defaultValue);
}

void StatsData::SetInt(std::string_view key, int value) {
  Settings::SetInt(StoredKey(key), value);
  Settings::Save();
}

void StatsData::Init(const std::string& todayDate) {
  // Only an empty stored day is filled in, so later sessions leave the first one untouched.
  if (GetFirstTime().empty()) SetString(FirstTime, todayDate);
}

void StatsData::UpdateSessions(const std::string& todayDate) {
  // Any different day resets the daily count, as does the empty one of a first run. With 3
  // sessions today and 10 in all, a new day gives 1 and 11, the same day 4 and 11.
  if (GetCurrentDay() != todayDate) {
    SetString(CurrentDay, todayDate);
    SetInt(SessionNumberToday, 0);
  }
  SetInt(SessionNumberToday, GetSessionNumberToday() + 1);
  SetInt(SessionNumber, GetSessionNumber() + 1);
}

int StatsData::GetSessionNumber() const { return GetInt(SessionNumber, 0); }
int StatsData::GetSessionNumberToday() const { return GetInt(SessionNumberToday, 0); }
std::string StatsData::GetFirstTime() const { return GetString(FirstTime, ""); }
std::string StatsData::GetCurrentDay() const { return GetString(CurrentDay, ""); }
std::string StatsData::GetLastDailyPlayingDate() const { return GetString(LastDailyPlayingDate, ""); }
void StatsData::SetLastDailyPlayingDate(const std::string& date) { SetString(LastDailyPlayingDate, date); }
int StatsData::GetDailyPlayingDayCount() const { return GetInt(DailyPlayingDayCount, 0); }
void StatsData::SetDailyPlayingDayCount(int count) { SetInt(DailyPlayingDayCount, count); }

}  // namespace StatsClient
