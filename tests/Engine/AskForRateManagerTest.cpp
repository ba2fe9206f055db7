/*
 * Checks when the player may be asked for a rating, given the number of starts, the stored answer
 * and the time since it. Each test fixes the clock and writes the preferences, then builds a
 * manager on them; reloading the settings and building a new manager stands for a later run.
 */
#include "Scripts/Engine/AskForRateManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "Platform/Core/Clock.h"
#include "Platform/Io/Settings.h"
#include "Scripts/Engine/PrefsManager.h"
#include "Support/ScopedDataFolder.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;
using Platform::Clock;
using Platform::Io::Settings;

class AskForRateManagerTest : public ::testing::Test {
 protected:
  // The fixed clock is shared by the process, so it is given back here, or later tests would run
  // in frozen time.
  ~AskForRateManagerTest() override { Clock::UseSystem(); }
  // The text must be a valid local date and time, as the parsed value is dereferenced unchecked.
  static void At(const char* when) { Clock::UseFixed(*Clock::ParseLocalDateTime(when)); }
  static void AtOffset(const char* base, std::chrono::milliseconds offset) {
    Clock::UseFixed(*Clock::ParseLocalDateTime(base) + offset);
  }
  // Declared before prefs, so the data folder is in place when the preferences are built and
  // outlives them.
  TestSupport::ScopedDataFolder folder;
  PrefsManager prefs;
};

TEST_F(AskForRateManagerTest, TheRequestFollowsTheStartsTheAnswerAndTheDays) {
  constexpr const char* kAnswered = "2027-01-10 12:00:00";
  struct Case {
    const char* name;
    int timesRun;
    std::optional<bool> answerAskAgain;  // an answer given at kAnswered in an earlier run
    std::chrono::milliseconds since;     // from kAnswered to now
    bool canAsk;
  };
  // After an "ask again", 73 hours are too few and 96 are enough. A negative span, from a clock
  // set back, counts as too short.
  const Case cases[] = {
      {"fourth start", 4, std::nullopt, 0ms, false},          {"fifth start", 5, std::nullopt, 0ms, true},
      {"again, three days and an hour", 9, true, 73h, false}, {"again, four days", 9, true, 96h, true},
      {"accepted or declined", 9, false, 24h * 400, false},   {"clock set back", 9, true, -24h * 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings::DeleteAll();
    prefs.SetTimesRun(c.timesRun);
    if (c.answerAskAgain) {
      // The answer is stamped with the current time, so the clock is set before it is given.
      At(kAnswered);
      AskForRateManager(prefs).AskedForRate(*c.answerAskAgain);
      Settings::Reload();  // a later run
    }
    AtOffset(kAnswered, c.since);
    AskForRateManager manager(prefs);
    EXPECT_EQ(manager.CanAskForRate(), c.canAsk);
    manager.DontAskAgainInThisSession();
    EXPECT_FALSE(manager.CanAskForRate());
  }
}

TEST_F(AskForRateManagerTest, AnAnswerIsStoredAtOnceAndEndsTheRun) {
  prefs.SetTimesRun(5);
  At("2000-01-01 00:00:00");
  AskForRateManager manager(prefs);
  ASSERT_TRUE(manager.CanAskForRate());
  manager.AskedForRate(true);
  EXPECT_FALSE(manager.CanAskForRate());
  Settings::Reload();
  EXPECT_EQ(Settings::GetInt(AskForRateManager::AskAgainKey, -1), 1);
  // Ticks since year 1 plus the UTC mark of bit 62.
  EXPECT_EQ(Settings::GetString(AskForRateManager::AskedTimeKey), "5242508834427387904");
}

TEST_F(AskForRateManagerTest, StoredTimesReadBackAndGarbageReadsAsNeverAsked) {
  const auto time = *Clock::ParseLocalDateTime("2031-07-04 09:30:15");
  const Platform::UtcTime utc(time.time_since_epoch());
  EXPECT_EQ(AskForRateManager::FromStoredTime(AskForRateManager::ToStoredTime(utc)), utc);
  // Without the mark the ticks are taken as they are.
  EXPECT_EQ(AskForRateManager::FromStoredTime("630822816000000000"),
            Platform::UtcTime(std::chrono::sys_days(std::chrono::year(2000) / 1 / 1)));
  // The whole text must be a number in range: "12x" is not read as 12, and the last one exceeds 64
  // bits.
  for (const char* bad : {"", "soon", "12x", "-5", "99999999999999999999"})
    EXPECT_EQ(AskForRateManager::FromStoredTime(bad), std::nullopt) << bad;

  prefs.SetTimesRun(5);
  Settings::SetString(AskForRateManager::AskedTimeKey, "soon");
  EXPECT_TRUE(AskForRateManager(prefs).CanAskForRate());
}

}  // namespace
}  // namespace Engine
