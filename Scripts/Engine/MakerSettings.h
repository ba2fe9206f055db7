#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Values that belong to whoever ships the game rather than to the game
// itself: where usage statistics go, store and publisher addresses, advert
// and consent behaviour. They live in one shipped file, "MakerSettings.json"
// under the assets, and the command line may override some of them.
struct MakerSettings {
  static constexpr const char* ResourceName = "MakerSettings.json";

  std::string statsUrl;  // empty: the usage statistics client stays off
  std::string adUnitId;
  std::string testDeviceId;
  std::string ads = "ok";                // "ok", "fail" or "off"
  std::string consent = "not-required";  // "required" or "not-required"
  std::string storePackageId;
  // The store's pages on the web, where the store's own scheme cannot open
  // (a desktop): scheme and host, no trailing "/".
  std::string storeWebHost = "https://play.google.com";
  std::string publisherName;
  std::string contactEmail;
  // The maker's site, scheme and host; the privacy page has a fixed path on it.
  std::string privacyHost;

  static constexpr const char* PrivacyPath = "/mobile_privacy_policy/tavrenquil";

  // The addresses made of the values above, so that a new package id or
  // publisher name reaches every link: the game's store page and its web
  // twin, the publisher's store search and its web twin, the privacy page.
  std::string StoreAppUrl() const;
  std::string StoreWebUrl() const;
  std::string PublisherStoreUrl() const;
  std::string PublisherWebUrl() const;
  std::string PrivacyUrl() const;

  // Reads the settings from JSON text. A key that is absent keeps its
  // default; a key of the wrong type, or text that is not a JSON object,
  // throws std::runtime_error with a short message (the file is shipped
  // data, not the player's).
  static MakerSettings FromText(std::string_view text);

  // The settings of this run: loaded from the shipped file on first use,
  // then as changed by Set (the command line's overrides).
  static const MakerSettings& Current();
  static void Set(MakerSettings settings);
  // Forgets the loaded settings, so that the next Current() reads the file
  // again (tests).
  static void Reset();
};

}  // namespace Engine
