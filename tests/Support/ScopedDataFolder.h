#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "Platform/Io/DataFolder.h"
#include "Platform/Io/Settings.h"

namespace TestSupport {

// A fresh, empty data folder for one test, removed afterwards. Stored
// settings are forgotten on both ends, so no test sees another's values and
// none ever touches the player's real folder.
class ScopedDataFolder {
 public:
  ScopedDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrenquil-data-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("Cannot create a temporary folder");
    _path = pattern;
    Platform::Io::DataFolder::SetPath(_path);
    Platform::Io::Settings::Reload();
  }

  ~ScopedDataFolder() {
    Platform::Io::DataFolder::SetBeforeReplaceHook({});
    Platform::Io::Settings::Reload();
    Platform::Io::DataFolder::ResetPath();
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }

  ScopedDataFolder(const ScopedDataFolder&) = delete;
  ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

}  // namespace TestSupport
