/*
 * Derives the daily level number and the countdown from one stored reading of local time. Awake
 * checks the configured date and hour, fixes the first day and takes the first reading; later
 * calls of UpdateTime replace that reading. Answers asked for between two updates therefore agree
 * with each other.
 */
#include "Scripts/Game/Level/LevelTimer.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "Platform/Core/Object.h"

namespace Game::Level {

using namespace std::chrono;
using Platform::Clock;

LevelTimer* LevelTimer::Get() { return Platform::Object::FindComponent<LevelTimer>("LevelTimer"); }

void LevelTimer::Awake() {
  const year_month_day firstDay{year{firstDayYear}, month{static_cast<unsigned>(firstDayMonth)},
                                day{static_cast<unsigned>(firstDayDay)}};
  // A negative month or day could turn into a valid one in the cast to unsigned, so the plain
  // numbers are tested as well; ok() refuses dates such as 30 February.
  if (firstDayMonth < 1 || firstDayDay < 1 || !firstDay.ok()) {
    throw std::invalid_argument("Invalid first day of the daily levels");
  }
  if (hourOfNextLevel < 0 || hourOfNextLevel > 23) {
    throw std::invalid_argument("Invalid hour of the next daily level");
  }
  _firstDay = sys_days{firstDay};
  // An answer before the owners' first UpdateTime still refers to today.
  UpdateTime();
}

void LevelTimer::UpdateTime() {
  _now = Clock::LocalNow();
  if (_skipSec > 0) _now += seconds{_skipSec};
}

// Both ends are midnights of local dates, so the count is exact; a change of
// daylight-saving time cannot make a day shorter or longer here.
int LevelTimer::CalculateElapsedDays() const {
  return static_cast<int>(floor<days>(floor<days>(_now) - _firstDay).count());
}

int LevelTimer::HourOfNow() const { return static_cast<int>(floor<hours>(_now - floor<days>(_now)).count()); }

int LevelTimer::GetCurrentLevel() const {
  // With the hour at 12, the first day gives level 1 at 11:00 and level 2 from 12:00. With the
  // hour at 0 the test always holds, so the whole first day has level 2, in step with
  // GetFirstLevelStart.
  const int elapsed = CalculateElapsedDays();
  return HourOfNow() >= hourOfNextLevel ? elapsed + 2 : elapsed + 1;
}

int LevelTimer::GetSecondsToNextLevel() const {
  auto target = floor<days>(_now) + hours{hourOfNextLevel};
  if (HourOfNow() >= hourOfNextLevel) target += days{1};
  // Rounding up keeps the count at 1 or more until the change: 0.4 seconds before it still gives
  // 1.
  return static_cast<int>(ceil<seconds>(target - _now).count());
}

std::string LevelTimer::GetTimeToNextLevel() const {
  const int total = GetSecondsToNextLevel();
  const int h = total / 3600;
  const int m = (total - 3600 * h) / 60;
  const int s = total - 3600 * h - 60 * m;
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, m, s);
  return text;
}

Platform::LocalDateTime LevelTimer::GetFirstLevelStart() const {
  return _firstDay - days{1} + hours{hourOfNextLevel};
}

std::string LevelTimer::FirstLevelDateText() const {
  static constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
  // The start carries an hour, so it is cut to its day first. A first day of 1 January 2026 with
  // hour 12 reads "31 December 2025 at 12:00".
  const year_month_day date{floor<days>(GetFirstLevelStart())};
  std::string text = std::to_string(static_cast<unsigned>(date.day())) + " " +
                     kMonths[static_cast<unsigned>(date.month()) - 1] + " " +
                     std::to_string(static_cast<int>(date.year()));
  if (hourOfNextLevel != 0) {
    char at[16];
    std::snprintf(at, sizeof at, " at %02d:00", hourOfNextLevel);
    text += at;
  }
  return text;
}

void LevelTimer::Skip() {
  const int left = GetSecondsToNextLevel();
  // With 3600 seconds left, 3590 are added and 10 remain after the next UpdateTime. Below 10 the
  // difference would be negative and turn the clock back.
  if (left >= 10) _skipSec += left - 10;
}

}  // namespace Game::Level
