#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/Input.h"
#include "Scripts/Engine/MakerSettings.h"
#include "Scripts/StatsClient/StatsSender.h"
#include "tests/StatsClient/StatsServerFixture.h"
#include "tests/Support/GameHarness.h"

namespace StatsClient::Testing {
namespace {

using Requests = std::vector<std::string>;

// The whole game, in this process, reporting to the loopback server.
class StatsWiringTest : public StatsServerFixture {
 protected:
  void SetUp() override {
    StatsServerFixture::SetUp();
    game.reset();  // the harness brings the game's own client
    Engine::MakerSettings settings = Engine::MakerSettings::Current();
    settings.statsUrl = Url();
    Engine::MakerSettings::Set(settings);
  }
  void TearDown() override {
    Engine::MakerSettings::Reset();
    StatsServerFixture::TearDown();
  }

  // Frames until the game's client has nothing left to send.
  static bool SettleClient(TestSupport::GameHarness& harness) {
    const StatsSender* client = StatsSender::Get();
    return harness.RunUntil(
        [client] {
          std::this_thread::sleep_for(1ms);
          return !client->IsBusy();
        },
        20000);
  }
};

TEST_F(StatsWiringTest, TheGameReportsItsStartItsLevelAndTheTouchesOfItsScreen) {
  TestSupport::GameHarness harness("normal1", 1);
  ASSERT_TRUE(SettleClient(harness));
  const std::string key = LastKey();
  const std::string version = Platform::AppOptions::Current().Identity().version;
  EXPECT_EQ(TakeRequests(),
            (Requests{"/init", "/start?sk=" + key + "&gn=tavrenquilandroid&ft=" + Today() + "&sn=1&snd=1",
                      "/event?sk=" + key + "&n=start&p1=version&pv1=" + version,
                      "/event?sk=" + key + "&n=started&p1=level&pv1=normal1_1"}));

  // The first touch of the day is reported as a day played.
  harness.TapKey("V");
  ASSERT_TRUE(SettleClient(harness));
  EXPECT_EQ(TakeRequests(), Requests{"/event?sk=" + key + "&n=daily_playing&p1=day&pv1=1"});

  // A minute later a physical key is no touch; a tap is.
  Platform::Clock::Advance(std::chrono::seconds(61));
  harness.Frame([](Platform::Input& input) { input.FeedKeyDown(*Platform::LetterKey('A')); });
  ASSERT_TRUE(SettleClient(harness));
  EXPECT_EQ(TakeRequests(), Requests{});
  harness.TapKey("L");
  ASSERT_TRUE(SettleClient(harness));
  EXPECT_EQ(TakeRequests(), Requests{"/playing?sk=" + key});

  // V, A and L so far: the rest solves the puzzle at the first try.
  harness.TypeWord("ID");
  harness.FinishCheck();
  ASSERT_TRUE(SettleClient(harness));
  EXPECT_EQ(TakeRequests(),
            Requests{"/event?sk=" + key + "&n=finished&p1=level&pv1=normal1_1&p2=tries&pv2=1"});
}

}  // namespace
}  // namespace StatsClient::Testing
