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

void Read(const nlohmann::json& json, const char* key, std::string& field) {
  const auto found = json.find(key);
  if (found == json.end()) return;
  if (!found->is_string()) throw std::runtime_error(std::string("Maker setting ") + key + " is not a text");
  field = found->get<std::string>();
}

}  // namespace

MakerSettings MakerSettings::FromText(std::string_view text) {
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) throw std::runtime_error("Maker settings are not a JSON object");
  MakerSettings settings;
  Read(json, "statsUrl", settings.statsUrl);
  Read(json, "adUnitId", settings.adUnitId);
  Read(json, "testDeviceId", settings.testDeviceId);
  Read(json, "ads", settings.ads);
  Read(json, "consent", settings.consent);
  Read(json, "storePackageId", settings.storePackageId);
  Read(json, "storeAppUrl", settings.storeAppUrl);
  Read(json, "storeWebUrl", settings.storeWebUrl);
  Read(json, "publisherName", settings.publisherName);
  Read(json, "publisherStoreUrl", settings.publisherStoreUrl);
  Read(json, "publisherWebUrl", settings.publisherWebUrl);
  Read(json, "contactEmail", settings.contactEmail);
  Read(json, "privacyUrl", settings.privacyUrl);
  return settings;
}

const MakerSettings& MakerSettings::Current() {
  auto& slot = Slot();
  if (!slot) slot = FromText(Platform::Io::Resources::LoadText(ResourceName));
  return *slot;
}

void MakerSettings::Set(MakerSettings settings) { Slot() = std::move(settings); }

void MakerSettings::Reset() { Slot().reset(); }

}  // namespace Engine
