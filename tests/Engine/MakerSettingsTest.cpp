/*
 * Checks how the maker's settings are read from JSON text and turned into store and privacy links.
 * Keys left out fall back to defaults, while text that doesn't fit is refused with an exception.
 */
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
  // The last text is valid JSON, but its number stands where a string is needed, and that throws
  // as well.
  for (const char* text : {"", "[]", "{", R"({"statsUrl": 5})"}) {
    EXPECT_THROW(MakerSettings::FromText(text), std::runtime_error) << text;
  }
}

TEST(MakerSettings, TheShippedFileLeavesTheStatisticsClientOff) {
  // Current is reached without an instance, so a reset on both sides keeps this test apart from
  // others that use it.
  MakerSettings::Reset();
  const MakerSettings& shipped = MakerSettings::Current();
  EXPECT_TRUE(shipped.statsUrl.empty());
  EXPECT_FALSE(shipped.storePackageId.empty());
  EXPECT_FALSE(shipped.privacyHost.empty());
  MakerSettings::Reset();
}

TEST(MakerSettings, LinksAreMadeOfThePackageIdThePublisherAndTheHost) {
  MakerSettings settings = MakerSettings::FromText(
      R"({"storePackageId": "org.maker.words", "publisherName": "Maker & Sons", "privacyHost": "https://maker.example",
          "storeWebHost": "https://store.example"})");
  EXPECT_EQ(settings.StoreAppUrl(), "market://details?id=org.maker.words");
  EXPECT_EQ(settings.StoreWebUrl(), "https://store.example/store/apps/details?id=org.maker.words");
  // The name is percent-encoded for the query: a raw & would end the q parameter after "Maker ".
  EXPECT_EQ(settings.PublisherStoreUrl(), "market://search?q=pub:Maker%20%26%20Sons");
  EXPECT_EQ(settings.PublisherWebUrl(), "https://store.example/store/search?q=pub:Maker%20%26%20Sons");
  EXPECT_EQ(settings.PrivacyUrl(), "https://maker.example/mobile_privacy_policy/tavrenquil");
  // Links are put together when asked for, so a changed field shows in the next call.
  settings.publisherName = "Corlathen";
  settings.storePackageId = "com.other";
  EXPECT_EQ(settings.PublisherStoreUrl(), "market://search?q=pub:Corlathen");
  EXPECT_EQ(settings.StoreAppUrl(), "market://details?id=com.other");
}

}  // namespace
}  // namespace Engine
