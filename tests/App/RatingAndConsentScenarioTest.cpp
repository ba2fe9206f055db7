#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/Support/HeadlessGameTest.h"

namespace {

// The dialogs' buttons, pressed by name; pressing one that is not on screen
// ends the run with a failure, which tells that its dialog never came.
constexpr const char* kAllowAds = "press AllowAds";
constexpr const char* kRefuseAds = "press RefuseAds";
constexpr const char* kRateLater = "press RateLater";
constexpr const char* kRateNo = "press RateNever";

// Runs of the game one after the other on one data folder, each at its own
// clock reading, reading back the stored settings after each.
struct RatingAndConsentScenarioTest : TestSupport::HeadlessGameTest {
  void SeedStarts(int timesRun) {
    std::ofstream(data.Path() / "settings.json") << nlohmann::json{{"times_run", timesRun}}.dump();
  }

  struct Outcome {
    bool allPressed;  // every press found its button
    nlohmann::json settings;
  };
  Outcome Run(const std::string& now, const std::vector<std::string>& taps,
              std::vector<std::string> extra = {}) {
    const auto script = data.Path() / "script.txt";
    {
      std::ofstream out(script);
      out << "wait 1.5\n";
      for (const auto& tap : taps) out << tap << "\nwait 1\n";
      out << "quit\n";
    }
    std::vector<std::string> args = {"--now", now, "--script", script.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    const auto result = Play(args);
    EXPECT_FALSE(result.timedOut);
    const bool missed = result.err.find("takes taps now") != std::string::npos;
    EXPECT_EQ(result.exitCode, missed ? 1 : 0) << result.err;
    return {!missed, nlohmann::json::parse(std::ifstream(data.Path() / "settings.json"))};
  }
};

TEST_F(RatingAndConsentScenarioTest, TheRatingRequestFromTheFifthStartAndThenAfterMoreThanThreeDays) {
  SeedStarts(3);
  struct Step {
    const char* now;
    const char* tap;
    bool asked;             // the request was on screen
    const char* askAgain;   // the stored answer afterwards, or "" for none
    const char* askedTime;  // the stored time afterwards, or "" for none
  };
  // Ticks of 2027-01-10 12:00 and of four days and an hour later, with the
  // UTC mark; the answer comes a second or two into the run.
  const char* kDay0 = "5251037810427387904";
  const char* kDay4 = "5251041302427387904";
  const Step steps[] = {
      {"2027-01-10 12:00:00", kRateLater, false, "", ""},      // fourth start
      {"2027-01-10 12:00:00", kRateLater, true, "1", kDay0},   // fifth: "later"
      {"2027-01-13 13:00:00", kRateNo, false, "1", kDay0},     // three days and an hour
      {"2027-01-14 13:00:00", kRateNo, true, "0", kDay4},      // four days: "no"
      {"2027-03-01 12:00:00", kRateLater, false, "0", kDay4},  // never again
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.now);
    const auto [shown, settings] = Run(step.now, {step.tap});
    EXPECT_EQ(shown, step.asked);
    EXPECT_EQ(
        settings.contains("rate_ask_again") ? std::to_string(settings["rate_ask_again"].get<int>()) : "",
        step.askAgain);
    const std::string asked = settings.value("rate_asked_time", "");
    ASSERT_EQ(asked.empty(), std::string(step.askedTime).empty()) << asked;
    if (!asked.empty()) {
      const int64_t ticks = std::stoll(asked) - std::stoll(step.askedTime);
      EXPECT_TRUE(ticks >= 0 && ticks < 100'000'000) << asked;  // within ten seconds
    }
  }
}

TEST_F(RatingAndConsentScenarioTest, TheConsentFormComesFirstAndOnlyUntilItIsAnswered) {
  for (const bool allow : {true, false}) {
    SCOPED_TRACE(allow);
    std::filesystem::remove(data.Path() / "settings.json");
    SeedStarts(4);
    // The form is up: the rating request waits for the answer, then comes if
    // adverts are allowed.
    auto outcome =
        Run("2027-01-10 12:00:00", {allow ? kAllowAds : kRefuseAds, kRateLater}, {"--consent", "required"});
    EXPECT_EQ(outcome.allPressed, allow);
    EXPECT_EQ(outcome.settings.value("consent.ads", ""), allow ? "allowed" : "refused");
    EXPECT_EQ(outcome.settings.contains("rate_asked_time"), allow);
    // A later run asks no more: the form's other answer changes nothing.
    outcome = Run("2027-01-10 12:00:00", {allow ? kRefuseAds : kAllowAds}, {"--consent", "required"});
    EXPECT_FALSE(outcome.allPressed);
    EXPECT_EQ(outcome.settings.value("consent.ads", ""), allow ? "allowed" : "refused");
  }
}

}  // namespace
