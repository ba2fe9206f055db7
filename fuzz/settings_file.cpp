// The stored settings file: whatever it holds, reading a value and saving a
// change must neither crash nor hang. The file goes through a real data
// folder, as in the game.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "FuzzInput.h"
#include "Platform/Io/DataFolder.h"
#include "Platform/Io/Settings.h"

using Platform::Io::DataFolder;
using Platform::Io::Settings;

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / ("settings-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec))
    std::filesystem::remove_all(entry.path(), ec);
  DataFolder::SetPath(Folder());
  if (!DataFolder::WriteText(std::string(Settings::FileName), AsText(data, size))) return 0;
  Settings::Reload();
  Settings::GetInt("times_run");
  Settings::GetFloat("volume_sound", 1.0f);
  Settings::GetString("stats.current-day");
  Settings::SetInt("times_run", Settings::GetInt("times_run") + 1);
  Settings::Save();
  Settings::Reload();
  return 0;
}
