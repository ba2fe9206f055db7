/*
 * Turns the shipped JSON text into one settings value for the run and builds the store, publisher
 * and privacy addresses from its fields. Current fills a single shared slot on first use, Set
 * replaces its content and Reset empties it, so a Set made before the first Current keeps the file
 * from being read. The address methods escape the package id and publisher name but take the hosts
 * as they stand.
 */
#include "Scripts/Engine/MakerSettings.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>

#include "Platform/Io/Resources.h"

namespace Engine {
namespace {

std::optional<MakerSettings>& Slot() {
  static std::optional<MakerSettings> settings;
  return settings;
}

// An absent key leaves the field as it was, which is how the struct's defaults survive. A JSON
// null counts as present and throws, as a number does.
void Read(const nlohmann::json& json, const char* key, std::string& field) {
  const auto found = json.find(key);
  if (found == json.end()) return;
  if (!found->is_string()) throw std::runtime_error(std::string("Maker setting ") + key + " is not a text");
  field = found->get<std::string>();
}

// A value inside an address's query: a space or any byte but letters,
// digits and "-._~" goes as "%" and two hexadecimal digits, so a publisher
// name with a space still makes one address.
std::string EscapeQueryValue(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (const char c : text) {
    // Unsigned, because a plain char may be negative for bytes above 0x7f and would then index
    // kHex out of range.
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                       byte == '~';
    if (plain) {
      out += c;
    } else {
      out += '%';
      // The high four bits go first: a space, 0x20, becomes "%20". Each byte of a multi-byte
      // character gets its own escape.
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    }
  }
  return out;
}

}  // namespace

std::string MakerSettings::StoreAppUrl() const {
  return "market://details?id=" + EscapeQueryValue(storePackageId);
}

std::string MakerSettings::StoreWebUrl() const {
  return storeWebHost + "/store/apps/details?id=" + EscapeQueryValue(storePackageId);
}

std::string MakerSettings::PublisherStoreUrl() const {
  // The "pub:" prefix stays outside the escaping, which would turn its colon into "%3a".
  return "market://search?q=pub:" + EscapeQueryValue(publisherName);
}

std::string MakerSettings::PublisherWebUrl() const {
  return storeWebHost + "/store/search?q=pub:" + EscapeQueryValue(publisherName);
}

std::string MakerSettings::PrivacyUrl() const { return privacyHost + PrivacyPath; }

MakerSettings MakerSettings::FromText(std::string_view text) {
  // With exceptions off, a syntax error gives a discarded value, which is not an object, so broken
  // text and a bare array both reach the throw below.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) throw std::runtime_error("Maker settings are not a JSON object");
  MakerSettings settings;
  Read(json, "statsUrl", settings.statsUrl);
  Read(json, "adUnitId", settings.adUnitId);
  Read(json, "testDeviceId", settings.testDeviceId);
  Read(json, "ads", settings.ads);
  Read(json, "consent", settings.consent);
  Read(json, "storePackageId", settings.storePackageId);
  Read(json, "storeWebHost", settings.storeWebHost);
  Read(json, "publisherName", settings.publisherName);
  Read(json, "contactEmail", settings.contactEmail);
  Read(json, "privacyHost", settings.privacyHost);
  return settings;
}

const MakerSettings& MakerSettings::Current() {
  auto& slot = Slot();
  // If loading or parsing throws, the slot stays empty and the next call tries again.
  if (!slot) slot = FromText(Platform::Io::Resources::LoadText(ResourceName));
  // The reference points into the slot: a later Set changes what it shows, and it must not be used
  // after a Reset.
  return *slot;
}

void MakerSettings::Set(MakerSettings settings) { Slot() = std::move(settings); }

void MakerSettings::Reset() { Slot().reset(); }

}  // namespace Engine
