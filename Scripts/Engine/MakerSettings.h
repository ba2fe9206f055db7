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
  std::string storeAppUrl;  // the store's own address of the game's page
  std::string storeWebUrl;  // the same page on the web, where the store's scheme cannot open
  std::string publisherName;
  std::string publisherStoreUrl;
  std::string publisherWebUrl;
  std::string contactEmail;
  std::string privacyUrl;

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
