#include <gtest/gtest.h>

#include <stdexcept>

#include "Scripts/Engine/MakerSettings.h"

namespace Engine {
namespace {

TEST(MakerSettings, AbsentKeysKeepTheirDefaultsAndGivenOnesAreRead) {
  const MakerSettings settings = MakerSettings::FromText(R"({"statsUrl": "http://127.0.0.1:8080/s"})");
  EXPECT_EQ(settings.statsUrl, "http://127.0.0.1:8080/s");
  EXPECT_EQ(settings.ads, "ok");
  EXPECT_EQ(settings.consent, "not-required");
}

TEST(MakerSettings, MalformedTextThrows) {
  for (const char* text : {"", "[]", "{", R"({"statsUrl": 5})"}) {
    EXPECT_THROW(MakerSettings::FromText(text), std::runtime_error) << text;
  }
}

TEST(MakerSettings, TheShippedFileLeavesTheStatisticsClientOff) {
  MakerSettings::Reset();
  const MakerSettings& shipped = MakerSettings::Current();
  EXPECT_TRUE(shipped.statsUrl.empty());
  EXPECT_FALSE(shipped.storeWebUrl.empty());
  EXPECT_FALSE(shipped.privacyUrl.empty());
  MakerSettings::Reset();
}

}  // namespace
}  // namespace Engine
