/*
 * Checks the number of the daily level and the countdown to the next one against a clock the tests
 * control. The usual path is to set Clock, build a timer with MakeTimer and call UpdateTime; the
 * getters then answer from that reading until the next one. The number grows by one at the
 * configured hour of each calendar day. Clock is set through static calls and outlives a test, so
 * the fixture hands it back to the system.
 */
#include "Scripts/Game/Level/LevelTimer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "Platform/Core/Clock.h"
#include "Platform/CoreTestSupport.h"

namespace Game::Level {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;
using Platform::Clock;
using Platform::LocalDateTime;

// Puts a wall clock reading together from calendar parts; no time zone comes into it, so a day
// here is 24 hours long.
LocalDateTime At(year_month_day date, hours h, minutes m = 0min, seconds s = 0s, milliseconds ms = 0ms) {
  return sys_days{date} + h + m + s + ms;
}

// The first day and the hour at which levels change. On the first day itself the level is 1 before
// that hour and 2 from it on.
struct Config {
  int year;
  int month;
  int day;
  int hour;
};

class LevelTimerTest : public ::testing::Test {
 protected:
  ~LevelTimerTest() override { Clock::UseSystem(); }

  // Configured the way the scene does it: before the timer wakes.
  LevelTimer& MakeTimer(Config config) {
    // Tests with a table build one timer after another under the same name. The old one is
    // destroyed and a frame is run before the new one is made, so that a lookup by name cannot
    // meet the old one.
    if (Platform::Object* old = Platform::Object::Find("LevelTimer")) {
      Platform::Object::Destroy(*old);
      f.Frames(1);
    }
    Platform::Object& object = f.scene->CreateObject("LevelTimer");
    // Adding the component to an inactive object holds back its waking until the fields below are
    // set; otherwise it would wake with its defaults.
    object.SetActive(false);
    LevelTimer& timer = object.AddComponent<LevelTimer>();
    timer.firstDayYear = config.year;
    timer.firstDayMonth = config.month;
    timer.firstDayDay = config.day;
    timer.hourOfNextLevel = config.hour;
    // The timer wakes here and takes its first reading, so the clock should be set before
    // MakeTimer. A configuration off the calendar throws from here.
    object.SetActive(true);
    return timer;
  }

  TestSupport::RuntimeFixture f;
};

TEST_F(LevelTimerTest, LevelAndCountdownFollowTheLocalClock) {
  struct Case {
    Config config;
    LocalDateTime now;
    int level;
    const char* countdown;
  };
  const Config march10{2024, 3, 10, 12};
  const Config newYear{2026, 1, 1, 0};
  const Config lateHour{2024, 3, 10, 23};
  // The level is the number of calendar days since the first day, plus 1, plus 1 more once the
  // hour has come. For 12 March at 13:00 that is 2 + 1 + 1 = 4, with 23 hours left until noon; for
  // 9 March at 11:00 it is -1 + 1 = 0. At the very hour the countdown already shows the full
  // 24:00:00.
  const Case cases[] = {
      {march10, At(2024y / March / 10, 11h, 59min, 59s), 1, "00:00:01"},
      {march10, At(2024y / March / 10, 12h), 2, "24:00:00"},
      {march10, At(2024y / March / 12, 13h), 4, "23:00:00"},
      {march10, At(2024y / March / 10, 0h), 1, "12:00:00"},
      {march10, At(2024y / March / 10, 10h, 57min, 55s), 1, "01:02:05"},
      // Parts of a second round the countdown up, never down to zero.
      {march10, At(2024y / March / 10, 11h, 59min, 59s, 1ms), 1, "00:00:01"},
      {march10, At(2024y / March / 10, 11h, 59min, 58s, 999ms), 1, "00:00:02"},
      {march10, At(2024y / March / 10, 12h, 0min, 0s, 1ms), 2, "24:00:00"},
      {march10, At(2024y / March / 10, 23h, 59min, 59s, 999ms), 2, "12:00:01"},
      // Before the first day the number runs on below 1.
      {march10, At(2024y / March / 9, 11h), 0, "01:00:00"},
      {march10, At(2024y / March / 9, 12h), 1, "24:00:00"},
      {march10, At(2024y / March / 8, 5h), -1, "07:00:00"},
      // Calendar days, whatever the month lengths, leap days and clock changes.
      {march10, At(2024y / March / 31, 2h, 30min), 22, "09:30:00"},
      {march10, At(2025y / March / 10, 12h), 367, "24:00:00"},
      {march10, At(2028y / January / 8, 6h), 1400, "06:00:00"},
      {march10, At(2028y / January / 8, 12h), 1401, "24:00:00"},
      // With the change at midnight the first day already shows level 2.
      {newYear, At(2026y / January / 1, 0h), 2, "24:00:00"},
      {newYear, At(2026y / January / 1, 23h, 59min, 59s), 2, "00:00:01"},
      {newYear, At(2026y / January / 2, 0h), 3, "24:00:00"},
      {newYear, At(2025y / December / 31, 23h), 1, "01:00:00"},
      {lateHour, At(2024y / March / 10, 22h, 59min, 59s), 1, "00:00:01"},
      {lateHour, At(2024y / March / 10, 23h, 30min), 2, "23:30:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Clock::FormatLocalDateTime(c.now) + " / hour " + std::to_string(c.config.hour));
    Clock::UseFixed(c.now);
    LevelTimer& timer = MakeTimer(c.config);
    timer.UpdateTime();
    EXPECT_EQ(timer.GetCurrentLevel(), c.level);
    EXPECT_EQ(timer.GetTimeToNextLevel(), c.countdown);
  }
}

TEST_F(LevelTimerTest, AnswersReferToTheLastReading) {
  Clock::UseManual(At(2024y / March / 10, 11h, 59min, 50s));
  LevelTimer& timer = MakeTimer({2024, 3, 10, 12});
  timer.UpdateTime();
  // The clock now stands at 12:00:10, past the change, but both answers still belong to 11:59:50.
  Clock::Advance(20s);
  EXPECT_EQ(timer.GetCurrentLevel(), 1);
  EXPECT_EQ(timer.GetTimeToNextLevel(), "00:00:10");
  timer.UpdateTime();
  EXPECT_EQ(timer.GetCurrentLevel(), 2);
  EXPECT_EQ(timer.GetTimeToNextLevel(), "23:59:50");
}

TEST_F(LevelTimerTest, SkipBringsTheNextLevelTenSecondsAway) {
  Clock::UseManual(At(2024y / March / 10, 11h, 59min, 51s));
  LevelTimer& timer = MakeTimer({2024, 3, 10, 12});
  timer.UpdateTime();
  timer.Skip();  // 9 seconds left: nothing to skip
  timer.UpdateTime();
  EXPECT_EQ(timer.GetTimeToNextLevel(), "00:00:09");

  Clock::UseManual(At(2024y / March / 11, 11h, 58min, 20s));
  timer.UpdateTime();
  // 100 seconds are left at 11:58:20, so the skip adds 90 and leaves 10.
  timer.Skip();
  timer.UpdateTime();
  EXPECT_EQ(timer.GetTimeToNextLevel(), "00:00:10");
  EXPECT_EQ(timer.GetCurrentLevel(), 2);
  Clock::Advance(10s);
  timer.UpdateTime();
  // The clock at 11:58:30 plus the 90 seconds skipped is exactly noon, which already counts as the
  // next level.
  EXPECT_EQ(timer.GetCurrentLevel(), 3);
  EXPECT_EQ(timer.GetTimeToNextLevel(), "24:00:00");

  // Skipping measures from the last reading, not from the clock, and adds
  // to the earlier skip: 90 s + 86390 s on a clock now at 10:58:30.
  Clock::Advance(-1h);
  timer.Skip();
  timer.UpdateTime();
  // The last reading had 24 hours left, so this skip added 86390 seconds, 86480 with the earlier
  // one: a day and 80 seconds. From 10:58:30 that leads to 10:59:50 on 12 March, 1:00:10 before
  // noon and still level 3.
  EXPECT_EQ(timer.GetTimeToNextLevel(), "01:00:10");
  EXPECT_EQ(timer.GetCurrentLevel(), 3);
  EXPECT_EQ(Clock::FormatLocalDateTime(Clock::LocalNow()), "2024-03-11 10:58:30")
      << "the clock itself is untouched";
}

TEST_F(LevelTimerTest, GetFindsTheTimerWithItsDefaults) {
  EXPECT_EQ(LevelTimer::Get(), nullptr);
  Clock::UseFixed(At(2026y / March / 1, 8h));
  Platform::Object& object = f.scene->CreateObject("LevelTimer");
  LevelTimer& timer = object.AddComponent<LevelTimer>();
  EXPECT_EQ(LevelTimer::Get(), &timer);
  // 1 March comes 31 + 28 days after 1 January, and 2 is the level of a first day whose hour has
  // passed.
  EXPECT_EQ(timer.GetCurrentLevel(), 31 + 28 + 2) << "a reading is taken when the timer wakes";
}

TEST_F(LevelTimerTest, TheFirstLevelStartsTheDayBeforeTheFirstDayAtTheHour) {
  struct Case {
    Config config;
    const char* text;
  };
  // A change at midnight gives the date alone, any other hour is added to it. The day before 1
  // March 2024 is 29 February, and the day before 1 January falls in the year before.
  const Case cases[] = {
      {{2026, 12, 2, 0}, "1 December 2026"},
      {{2024, 3, 1, 12}, "29 February 2024 at 12:00"},
      {{2027, 1, 1, 7}, "31 December 2026 at 07:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    LevelTimer& timer = MakeTimer(c.config);
    EXPECT_EQ(timer.FirstLevelDateText(), c.text);
    Clock::UseFixed(timer.GetFirstLevelStart());
    timer.UpdateTime();
    EXPECT_EQ(timer.GetCurrentLevel(), 1);
    // The start itself belongs to level 1; a single second earlier the number is 0.
    Clock::UseFixed(timer.GetFirstLevelStart() - 1s);
    timer.UpdateTime();
    EXPECT_EQ(timer.GetCurrentLevel(), 0);
  }
}

TEST_F(LevelTimerTest, ConfigurationOffTheCalendarIsRefused) {
  // Each row breaks one part: a 29 February outside a leap year, a 31 April, months 13 and 0, day
  // 0, and hours outside 0 to 23.
  const Config bad[] = {{2025, 2, 29, 0}, {2024, 4, 31, 0}, {2024, 13, 1, 0}, {2024, 0, 1, 0},
                        {2024, 1, 0, 0},  {2024, 1, 1, 24}, {2024, 1, 1, -1}};
  for (const Config& config : bad) {
    SCOPED_TRACE(std::to_string(config.year) + "-" + std::to_string(config.month) + "-" +
                 std::to_string(config.day) + " " + std::to_string(config.hour));
    EXPECT_THROW(MakeTimer(config), std::invalid_argument);
  }
  // The same 29 February is accepted in a leap year, together with 23, the last valid hour.
  EXPECT_NO_THROW(MakeTimer({2024, 2, 29, 23}));
}

}  // namespace
}  // namespace Game::Level
