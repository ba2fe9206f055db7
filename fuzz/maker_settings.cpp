// The maker settings as a shipped or edited MakerSettings.json may hold
// them: any text must either read as settings or be refused with the
// reader's own error, and settings read once read the same again.
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

#include "FuzzInput.h"
#include "Scripts/Engine/MakerSettings.h"

using Engine::MakerSettings;

namespace {

nlohmann::json ToJson(const MakerSettings& s) {
  return {{"statsUrl", s.statsUrl},         {"adUnitId", s.adUnitId},
          {"testDeviceId", s.testDeviceId}, {"ads", s.ads},
          {"consent", s.consent},           {"storePackageId", s.storePackageId},
          {"storeWebHost", s.storeWebHost}, {"publisherName", s.publisherName},
          {"contactEmail", s.contactEmail}, {"privacyHost", s.privacyHost}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MakerSettings settings;
  try {
    settings = MakerSettings::FromText(AsText(data, size));
  } catch (const std::runtime_error&) { return 0; }
  // Texts that are not UTF-8 are the file's own business; written back
  // they become replacement characters, which read as themselves.
  const nlohmann::json written = ToJson(settings);
  const std::string text = written.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  const MakerSettings again = MakerSettings::FromText(text);
  if (ToJson(again).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) != text) __builtin_trap();
  return 0;
}
