/*
 * Supplies local and UTC time from one process-wide state that either follows the machine or holds
 * a replaced reading. The Use functions overwrite that state as a whole, LocalNow and UtcNow read
 * it, and Advance moves it only in manual mode. Replaced readings are clamped to a fixed range so
 * that the nanosecond arithmetic cannot overflow. Parsing and formatting convert between text and
 * readings without touching the state.
 */
#include "Platform/Core/Clock.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Platform {
namespace {

using namespace std::chrono;

// Fixed and Manual are read alike; they differ only in that Advance moves Manual alone.
enum class Mode { System, Fixed, Manual };

// The default value is the system clock, which is why UseSystem just assigns an empty state. The
// reading is not used in that mode.
struct ClockState {
  Mode mode = Mode::System;
  // Finer than a reading, so that many short frames add up without loss.
  sys_time<nanoseconds> reading{};
};

ClockState& State() {
  // One clock for the process: the machine's time, or the one a run replaced it with.
  static ClockState state;
  return state;
}

// Breaks the time down in the machine's zone, then puts those fields back on the calendar as if
// they were UTC, which is what LocalDateTime means. If the conversion fails, the UTC time stands
// in.
LocalDateTime SystemLocalNow() {
  const auto now = system_clock::now();
  const time_t whole = system_clock::to_time_t(now);
  tm local{};
  if (localtime_r(&whole, &local) == nullptr) return floor<milliseconds>(now);
  // tm has no field finer than a second, so the milliseconds come from the original time.
  const auto fraction = floor<milliseconds>(now) - floor<seconds>(now);
  const year_month_day date{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                            day{static_cast<unsigned>(local.tm_mday)}};
  return sys_days{date} + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec} + fraction;
}

// Reads exactly `count` decimal digits from the front of text.
std::optional<int> TakeDigits(std::string_view& text, size_t count) {
  // The digits are removed from text only on success: taking 4 from "2024-05-01" gives 2024 and
  // leaves "-05-01".
  if (text.size() < count) return std::nullopt;
  int value = 0;
  for (size_t i = 0; i < count; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  text.remove_prefix(count);
  return value;
}

// Any one character of allowed will do, so " T" accepts a space or a T.
bool TakeChar(std::string_view& text, std::string_view allowed) {
  if (text.empty() || allowed.find(text.front()) == std::string_view::npos) return false;
  text.remove_prefix(1);
  return true;
}

// These bounds must agree with EarliestText and LatestText in the header, which error messages
// quote. A 64-bit count of nanoseconds from 1970 runs out in 2262, so the latest bound stays below
// that.
constexpr LocalDateTime kEarliest = sys_days{year{1970} / January / 1};
constexpr LocalDateTime kLatest =
    sys_days{year{2199} / December / 31} + hours{23} + minutes{59} + seconds{59};

// Clamps while still in milliseconds; converting a far reading to nanoseconds first could
// overflow.
sys_time<nanoseconds> Clamped(LocalDateTime reading) { return std::clamp(reading, kEarliest, kLatest); }

}  // namespace

LocalDateTime Clock::LocalNow() {
  const ClockState& state = State();
  if (state.mode == Mode::System) return SystemLocalNow();
  return floor<milliseconds>(state.reading);
}

UtcTime Clock::UtcNow() {
  const ClockState& state = State();
  if (state.mode == Mode::System) return system_clock::now();
  return time_point_cast<system_clock::duration>(floor<milliseconds>(state.reading));
}

bool Clock::IsInRange(LocalDateTime reading) { return reading >= kEarliest && reading <= kLatest; }

void Clock::UseFixed(LocalDateTime reading) { State() = {Mode::Fixed, Clamped(reading)}; }

void Clock::UseManual(LocalDateTime start) { State() = {Mode::Manual, Clamped(start)}; }

void Clock::UseSystem() { State() = {}; }

bool Clock::IsReplaced() { return State().mode != Mode::System; }

void Clock::Advance(duration<double> span) {
  ClockState& state = State();
  if (state.mode != Mode::Manual) return;
  // NaN would pass through the clamp below unchanged, and converting it to an integer is
  // undefined.
  if (std::isnan(span.count())) return;
  // Measured in seconds first, where no span can overflow.
  const double ahead = duration<double>(sys_time<nanoseconds>(kLatest) - state.reading).count();
  const double behind = duration<double>(sys_time<nanoseconds>(kEarliest) - state.reading).count();
  // Rounding keeps short frames from losing time: a 60th of a second becomes 16,666,667 ns, and
  // sixty of them make 1,000,000,020 ns, which reads as a full second. Cutting off instead would
  // give 999 ms.
  state.reading += round<nanoseconds>(duration<double>(std::clamp(span.count(), behind, ahead)));
  // Over centuries a double is only exact to about a microsecond, so the sum can land just past a
  // bound.
  state.reading = std::clamp(state.reading, sys_time<nanoseconds>(kEarliest), sys_time<nanoseconds>(kLatest));
}

// Each step eats its part from the front of text, so the order of the calls is the format itself.
// The range is not checked here; callers use IsInRange for that.
std::optional<LocalDateTime> Clock::ParseLocalDateTime(std::string_view text) {
  const auto y = TakeDigits(text, 4);
  if (!y || !TakeChar(text, "-")) return std::nullopt;
  const auto mo = TakeDigits(text, 2);
  if (!mo || !TakeChar(text, "-")) return std::nullopt;
  const auto d = TakeDigits(text, 2);
  if (!d || !TakeChar(text, " T")) return std::nullopt;
  const auto h = TakeDigits(text, 2);
  if (!h || !TakeChar(text, ":")) return std::nullopt;
  const auto mi = TakeDigits(text, 2);
  if (!mi || !TakeChar(text, ":")) return std::nullopt;
  const auto s = TakeDigits(text, 2);
  if (!s || !text.empty()) return std::nullopt;

  const year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
  // The calendar check refuses days such as 2023-02-29 before the date is turned into a day count.
  if (!date.ok() || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
  return sys_days{date} + hours{*h} + minutes{*mi} + seconds{*s};
}

std::string Clock::FormatLocalDateTime(LocalDateTime reading) {
  // Rounds towards the past, so the time of day is not negative even before 1970: one millisecond
  // before that year gives 1969-12-31 23:59:59.
  const auto midnight = floor<days>(reading);
  const year_month_day date{midnight};
  const hh_mm_ss time{floor<seconds>(reading - midnight)};
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

}  // namespace Platform
