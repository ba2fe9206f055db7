#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// A reading of the local wall clock, without a time zone. It is kept on the
// system clock's calendar only so that calendar arithmetic works on it
// (std::chrono::floor<days>, year_month_day); it is not a UTC instant, and
// the difference of two readings is a difference of calendar dates and clock
// times, untouched by changes of daylight-saving time.
using LocalDateTime = std::chrono::sys_time<std::chrono::milliseconds>;

using UtcTime = std::chrono::system_clock::time_point;

// The device's local clock and UTC clock. Normally the system's; tests and
// headless runs replace it with a fixed reading or with a manual clock that
// moves only when told to (for instance by each frame's duration).
//
// Under a replaced clock, UTC is the same reading taken as UTC: the replaced
// clock lives in a zone with no offset. That keeps headless runs independent
// of the machine's time zone; what uses UTC only measures spans of time.
class Clock {
 public:
  static LocalDateTime LocalNow();
  static UtcTime UtcNow();

  // The readings a replaced clock accepts. Its arithmetic is finer than a
  // millisecond, which holds a few centuries only; these bounds leave a run
  // decades of room on either side.
  static constexpr std::string_view EarliestText = "1970-01-01 00:00:00";
  static constexpr std::string_view LatestText = "2199-12-31 23:59:59";
  static bool IsInRange(LocalDateTime reading);

  // The clock stands still at this reading; Advance has no effect. A
  // reading outside the range is taken as the nearest bound.
  static void UseFixed(LocalDateTime reading);
  // The clock starts at this reading and moves only through Advance.
  static void UseManual(LocalDateTime start);
  // Back to the system's clocks.
  static void UseSystem();
  static bool IsReplaced();

  // Moves a manual clock on (or back, for a negative span). Spans finer than
  // a millisecond add up, so advancing by a 60th of a second sixty times
  // makes one second. The clock stops at the bounds of the range.
  static void Advance(std::chrono::duration<double> span);

  // "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DDTHH:MM:SS", exactly so: nothing
  // before or after, every field with all its digits, a date that exists on
  // the calendar, hours 00 to 23, minutes and seconds 00 to 59.
  static std::optional<LocalDateTime> ParseLocalDateTime(std::string_view text);
  // "YYYY-MM-DD HH:MM:SS"; fractions of a second are dropped.
  static std::string FormatLocalDateTime(LocalDateTime reading);
};

}  // namespace Platform
