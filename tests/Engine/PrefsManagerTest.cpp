/*
 * Checks the run counter and the advert flag kept in settings.json. Each test works in a scoped
 * data folder, writes through the manager or straight into the file, and reads the values back
 * through the getters.
 */
#include "Scripts/Engine/PrefsManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "Platform/Io/Settings.h"
#include "tests/Support/ScopedDataFolder.h"

namespace Engine {
namespace {

using Platform::Io::Settings;

// The folder is declared before the manager, so it is set up first and torn down last.
struct PrefsManagerTest : ::testing::Test {
  TestSupport::ScopedDataFolder data;
  PrefsManager prefs;

  // A settings file as a player might have edited it.
  void Store(const std::string& json) {
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the reload reads it.
    std::ofstream(data.Path() / "settings.json") << json;
    Settings::Reload();
  }
};

TEST_F(PrefsManagerTest, CountersAreStoredAtOnce) {
  EXPECT_EQ(prefs.GetTimesRun(), 0);
  EXPECT_FALSE(prefs.GetInterstitialShown());
  prefs.IncreaseTimesRun();
  prefs.IncreaseTimesRun();
  prefs.SetInterstitialShown(true);
  Settings::Reload();  // what is on disk
  EXPECT_EQ(prefs.GetTimesRun(), 2);
  EXPECT_TRUE(prefs.GetInterstitialShown());
  prefs.SetInterstitialShown(false);
  Settings::Reload();
  EXPECT_FALSE(prefs.GetInterstitialShown());
}

TEST_F(PrefsManagerTest, AHandEditedValueOfTheWrongKindReadsAsTheDefault) {
  struct Case {
    const char* stored;
    int timesRun;
    bool interstitialShown;
  };
  // Just a whole, non-negative number within int range counts as a run count, and just the integer
  // 1 as a shown advert; 1.0 and true do not.
  const Case cases[] = {
      {R"({"times_run":"7","int_s":"1"})", 0, false},
      {R"({"times_run":-3,"int_s":2})", 0, false},
      {R"({"times_run":2.5,"int_s":1.0})", 0, false},
      {R"({"times_run":99999999999,"int_s":true})", 0, false},
      {R"({"times_run":null,"int_s":[1]})", 0, false},
      {R"({"times_run":12,"int_s":1})", 12, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Store(c.stored);
    EXPECT_EQ(prefs.GetTimesRun(), c.timesRun);
    EXPECT_EQ(prefs.GetInterstitialShown(), c.interstitialShown);
    EXPECT_NO_THROW(prefs.IncreaseTimesRun());
    // Counting goes on from the value as read: a stored -3 reads as 0 and becomes 1.
    EXPECT_EQ(prefs.GetTimesRun(), c.timesRun + 1);
  }
}

TEST_F(PrefsManagerTest, TheRunCounterStopsAtItsEndInsteadOfTurningNegative) {
  prefs.SetTimesRun(std::numeric_limits<int>::max());
  prefs.IncreaseTimesRun();
  // One more than the largest int would overflow, so the counter stays put.
  EXPECT_EQ(prefs.GetTimesRun(), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace Engine
