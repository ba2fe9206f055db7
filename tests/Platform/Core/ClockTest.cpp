/*
 * Checks the clock that gives local and UTC time, both when it follows the machine and when a test
 * has replaced it. UseFixed, UseManual and UseSystem switch state shared by the whole process, so
 * tests that replace the clock use a fixture that puts the system one back, even after a failed
 * check. The zone test reads the real clock and changes TZ instead, which its own fixture
 * restores.
 */
#include "Platform/Core/Clock.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <cmath>
#include <optional>
#include <string>

namespace Platform {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

LocalDateTime At(year_month_day date, hours h, minutes m = 0min, seconds s = 0s) {
  return sys_days{date} + h + m + s;
}

class ClockTest : public ::testing::Test {
 protected:
  void TearDown() override { Clock::UseSystem(); }
};

// The text must match the pattern character for character, so signs, single digits, outer spaces
// and fractions are refused. Dates follow the leap year rule: 2000 has a 29 February because 400
// divides it, while 1900, divisible by 100 but not by 400, has none.
TEST(ClockParseTest, AcceptsBothSeparatorsAndRealDatesOnly) {
  struct Case {
    const char* text;
    std::optional<LocalDateTime> expected;
  };
  const Case cases[] = {
      {"2024-03-10 11:59:59", At(2024y / March / 10, 11h, 59min, 59s)},
      {"2024-03-10T12:00:00", At(2024y / March / 10, 12h)},
      {"2024-02-29 23:59:59", At(2024y / February / 29, 23h, 59min, 59s)},
      {"2000-02-29 00:00:00", At(2000y / February / 29, 0h)},
      {"0001-01-01 00:00:00", At(1y / January / 1, 0h)},
      {"1969-12-31 23:59:59", At(1969y / December / 31, 23h, 59min, 59s)},
      {"2023-02-29 12:00:00", std::nullopt},
      {"1900-02-29 12:00:00", std::nullopt},
      {"2024-02-30 12:00:00", std::nullopt},
      {"2024-04-31 12:00:00", std::nullopt},
      {"2024-13-01 12:00:00", std::nullopt},
      {"2024-00-10 12:00:00", std::nullopt},
      {"2024-03-00 12:00:00", std::nullopt},
      {"2024-03-10 24:00:00", std::nullopt},
      {"2024-03-10 12:60:00", std::nullopt},
      {"2024-03-10 12:00:60", std::nullopt},
      {"2024-3-10 12:00:00", std::nullopt},
      {"2024-03-10 12:00", std::nullopt},
      {"2024-03-10", std::nullopt},
      {"2024-03-10 12:00:00.5", std::nullopt},
      {" 2024-03-10 12:00:00", std::nullopt},
      {"2024-03-10 12:00:00 ", std::nullopt},
      {"2024-03-10_12:00:00", std::nullopt},
      {"2024/03/10 12:00:00", std::nullopt},
      {"+024-03-10 12:00:00", std::nullopt},
      {"2024-03-10 -1:00:00", std::nullopt},
      {"", std::nullopt},
      {"yyyy-mm-dd hh:mm:ss", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Clock::ParseLocalDateTime(c.text), c.expected);
    if (c.expected) {
      // The text minus its separator choice is what the formatter writes.
      std::string canonical = c.text;
      // Index 10 follows the ten characters of the date, so a T there becomes the space. Only
      // accepted texts get here; the empty one has no such index.
      canonical[10] = ' ';
      EXPECT_EQ(Clock::FormatLocalDateTime(*c.expected), canonical);
    }
  }
}

TEST(ClockParseTest, FormatDropsFractionsOfASecond) {
  EXPECT_EQ(Clock::FormatLocalDateTime(At(2024y / March / 10, 7h, 5min, 9s) + 999ms), "2024-03-10 07:05:09");
}

TEST_F(ClockTest, FixedClockStandsStill) {
  const auto reading = At(2024y / March / 10, 11h, 59min, 59s);
  Clock::UseFixed(reading);
  EXPECT_TRUE(Clock::IsReplaced());
  // A fixed clock takes the call and does nothing.
  Clock::Advance(10s);
  EXPECT_EQ(Clock::LocalNow(), reading);
  EXPECT_EQ(Clock::UtcNow(), reading) << "a replaced clock has no offset to UTC";
}

TEST_F(ClockTest, AReplacedClockStaysWithinItsRange) {
  const LocalDateTime earliest = *Clock::ParseLocalDateTime(Clock::EarliestText);
  const LocalDateTime latest = *Clock::ParseLocalDateTime(Clock::LatestText);
  EXPECT_TRUE(Clock::IsInRange(earliest));
  EXPECT_TRUE(Clock::IsInRange(latest));
  EXPECT_FALSE(Clock::IsInRange(earliest - 1ms));
  EXPECT_FALSE(Clock::IsInRange(latest + 1ms));
  // Parsing accepts years that a replaced clock does not, so the range is a check of its own.
  EXPECT_FALSE(Clock::IsInRange(*Clock::ParseLocalDateTime("9999-12-31 23:59:59")));

  Clock::UseManual(latest - 1s);
  // 1e300 seconds fit no integer count of time, so the step has to be limited before it is
  // converted.
  Clock::Advance(duration<double>(1e300));
  EXPECT_EQ(Clock::LocalNow(), latest);
  Clock::Advance(duration<double>(-1e300));
  EXPECT_EQ(Clock::LocalNow(), earliest);
  // NaN compares false with both limits, so a plain clamp would let it through.
  Clock::Advance(duration<double>(std::nan("")));
  EXPECT_EQ(Clock::LocalNow(), earliest);
  Clock::UseFixed(*Clock::ParseLocalDateTime("0001-01-01 00:00:00"));
  EXPECT_EQ(Clock::LocalNow(), earliest);
}

TEST_F(ClockTest, ManualClockMovesOnlyWhenAdvanced) {
  const auto start = At(2024y / March / 10, 23h, 59min, 59s);
  Clock::UseManual(start);
  EXPECT_EQ(Clock::LocalNow(), start);

  // Sixty frames of a 60th of a second make exactly one second, no drift.
  for (int frame = 0; frame < 60; ++frame) Clock::Advance(duration<double>(1.0 / 60.0));
  // A frame is 16.67 ms. Cut to whole milliseconds, sixty of them would give 960 ms, and rounded
  // 1020 ms, so the fraction has to be carried from step to step.
  EXPECT_EQ(Clock::LocalNow(), start + 1s);
  EXPECT_EQ(floor<days>(Clock::LocalNow()), sys_days{2024y / March / 11});
  EXPECT_EQ(Clock::UtcNow(), start + 1s);

  Clock::Advance(-2s);
  EXPECT_EQ(Clock::LocalNow(), start - 1s);

  Clock::UseSystem();
  EXPECT_FALSE(Clock::IsReplaced());
}

// The real local reading follows the machine's time zone. A POSIX zone rule
// needs no zone database: "TST-3" is three hours ahead of UTC.
class SystemZoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string, because the pointer from getenv may not survive the setenv calls of
    // the test.
    if (const char* tz = getenv("TZ")) _saved = tz;
  }
  void TearDown() override {
    if (_saved) {
      setenv("TZ", _saved->c_str(), 1);
    } else {
      // TZ was not set before the test, and an empty TZ would not mean the same as none.
      unsetenv("TZ");
    }
    tzset();
  }
  static void UseZone(const char* rule) {
    setenv("TZ", rule, 1);
    // Local time functions need not look at TZ again by themselves.
    tzset();
  }

 private:
  std::optional<std::string> _saved;
};

TEST_F(SystemZoneTest, LocalReadingIsUtcShiftedByTheZoneOffset) {
  struct Zone {
    const char* rule;
    hours offset;
  };
  // The sign in a POSIX rule counts westward, opposite to the offset: TST+10 is ten hours behind
  // UTC, so -10h.
  for (const auto& [rule, offset] : {Zone{"UTC0", 0h}, Zone{"TST-3", 3h}, Zone{"TST+10", -10h}}) {
    SCOPED_TRACE(rule);
    UseZone(rule);
    const auto utc = floor<milliseconds>(Clock::UtcNow());
    const auto local = Clock::LocalNow();
    const auto shift = local - utc;
    // Both readings are taken a moment apart; a minute of slack is plenty.
    EXPECT_LT(abs(shift - offset), 1min) << "shift " << duration_cast<seconds>(shift).count() << " s";
  }
}

}  // namespace
}  // namespace Platform
