/*
 * The advert logic runs in-process against a simulated service, with time advanced frame by frame
 * so that waits of many minutes pass quickly. Each test seeds the stored number of runs and ended
 * games, then builds the run with command-line options for adverts and consent. The checks cover
 * when an advert is requested, how long failed requests hold back the next, and how a showing
 * blocks and releases play.
 */
#include "Scripts/Engine/Ad/AdProvider.h"

#include <gtest/gtest.h>

#include <vector>

#include "Engine/Ad/AdvertsRun.h"
#include "Platform/Io/Settings.h"

namespace Engine::Ad {
namespace {

using TestSupport::AdvertsRun;

class AdProviderTest : public ::testing::Test {
 protected:
  TestSupport::ScopedDataFolder folder;
};

// A third run with plenty of ended games: the policy wants adverts at once.
TEST_F(AdProviderTest, AdvertsAreAskedForOnlyWhereConsentAndTheServiceAllow) {
  // Asking and serving are kept apart because a request can go unanswered with an advert: with
  // adverts off, the provider still asks but gets nothing.
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* storedConsent;  // nullptr: never answered
    int endedGames;
    bool asked;
    bool served;
  };
  const Case cases[] = {
      {"served", {"--ads", "ok", "--consent", "not-required"}, nullptr, 8, true, true},
      {"allowed in an earlier run", {"--ads", "ok", "--consent", "required"}, "allowed", 8, true, true},
      {"ads off", {"--ads", "off", "--consent", "not-required"}, nullptr, 8, true, false},
      {"consent unanswered", {"--ads", "ok", "--consent", "required"}, nullptr, 8, false, false},
      {"consent refused", {"--ads", "ok", "--consent", "required"}, "refused", 8, false, false},
      {"not played enough", {"--ads", "ok", "--consent", "not-required"}, nullptr, 3, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one data folder, so settings left by the previous one, a stored consent
    // answer above all, are wiped before this case stores its own.
    Platform::Io::Settings::DeleteAll();
    Platform::Io::Settings::Save();
    AdvertsRun::Seed(folder, 2, c.endedGames);
    if (c.storedConsent) {
      Platform::Io::Settings::SetString(Platform::Services::ConsentService::kStorageKey, c.storedConsent);
      Platform::Io::Settings::Save();
    }
    AdvertsRun run(c.args);
    run.Frames(600);
    EXPECT_EQ(run.Service().LoadRequests() > 0, c.asked);
    // Too few ended games hold back only the loading, so the service still starts in that case.
    // Without consent it does not start at all.
    EXPECT_EQ(run.Service().IsInitialized(), c.asked || std::string(c.name) == "not played enough");
    EXPECT_EQ(run.Service().AdvertsServed() > 0, c.served);
    EXPECT_EQ(run.Provider().InterstitialAdIsLoaded(), c.served);
    EXPECT_FALSE(run.Displayer().Showing);
  }
}

TEST_F(AdProviderTest, TheFirstLoadWaitsHalfASecondAfterTheServiceStarts) {
  AdvertsRun::Seed(folder, 2, 8);
  AdvertsRun run({"--ads", "ok"});
  ASSERT_TRUE(run.RunUntil([&] { return run.Service().IsInitialized(); }));
  const double started = run.Now();
  ASSERT_TRUE(run.RunUntil([&] { return run.Service().LoadRequests() > 0; }));
  // The tiny allowance absorbs rounding in the summed frame times. The upper bound adds two frames
  // of a sixtieth of a second, because events are noticed only at frame boundaries.
  EXPECT_GE(run.Now() - started, 0.5 - 1e-6);
  EXPECT_LE(run.Now() - started, 0.5 + 2.0 / 60);
}

TEST_F(AdProviderTest, FailedLoadsHoldTheNextOnesBackLongerAndLonger) {
  AdvertsRun::Seed(folder, 2, 8);
  // Quarter-second frames: twenty minutes of play in a few thousand frames.
  constexpr double kFrame = 0.25;
  AdvertsRun run({"--ads", "fail"}, kFrame);
  std::vector<double> asked;
  // Runs until the request count rises and records the time of that request, or returns -1 after
  // 20000 frames. At a quarter second each that is 5000 seconds, far beyond the longest wait of
  // 600.
  auto nextLoad = [&] {
    const int before = run.Service().LoadRequests();
    if (!run.RunUntil([&] { return run.Service().LoadRequests() > before; }, 20000)) return -1.0;
    asked.push_back(run.Now());
    return run.Now();
  };
  nextLoad();
  // The waits grow to 600 seconds and stay there. With an answer after one second and the first
  // request at 0, the next ones come at about 61, 362, 963 and 1564.
  for (const double gap : {60.0, 300.0, 600.0, 600.0}) {
    SCOPED_TRACE(gap);
    const double before = asked.back();
    ASSERT_GT(nextLoad(), 0);
    // The answer comes a second after the ask; the wait counts from the answer.
    const double latency = run.Service().loadLatency;
    EXPECT_NEAR(asked.back() - before, latency + gap, 2 * kFrame);
  }
  EXPECT_EQ(run.Service().AdvertsServed(), 0);

  // A showing, even of nothing, starts the waits again from 60 s.
  run.RunUntil([&] { return !run.Provider().InterstitialAdIsLoading(); });
  // The failed load has been answered by now, so its 600-second wait is already running. The
  // showing therefore shortens only the wait after the next failure.
  run.Provider().ShowInterstitialAd();
  const double before = asked.back();
  ASSERT_GT(nextLoad(), 0);
  EXPECT_NEAR(asked.back() - before, run.Service().loadLatency + 600,
              2 * kFrame);  // the held-back wait stands
  ASSERT_GT(nextLoad(), 0);
  // The newest request is already in the list, so the second to last entry is the one it must be
  // measured from; the variable above is one request older still.
  EXPECT_NEAR(asked.back() - asked[asked.size() - 2], run.Service().loadLatency + 60, 2 * kFrame);
}

TEST_F(AdProviderTest, ShowingWithoutAnAdvertEndsAtTheExecutorsNextPass) {
  AdvertsRun::Seed(folder, 0, 0);
  AdvertsRun run({"--ads", "off"});
  run.Frames(5);
  // The returned status is kept across the frame, and the later change from showing to closed is
  // read through this same object.
  const auto status = run.Provider().ShowInterstitialAd();
  EXPECT_EQ(status->Status, InterstitialAdStatusEnum::SHOWING);
  EXPECT_TRUE(run.Engine().GamePlayBlocked);
  run.Frames(1);
  EXPECT_EQ(status->Status, InterstitialAdStatusEnum::CLOSED);
  EXPECT_FALSE(run.Engine().GamePlayBlocked);
}

}  // namespace
}  // namespace Engine::Ad
