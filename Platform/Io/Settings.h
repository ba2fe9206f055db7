#pragma once

#include <string>
#include <string_view>

namespace Platform::Io {

// Stored key-value settings of the player, kept across runs in one JSON
// object ("settings.json" in the data folder). One store for the whole
// application, read from the file on first use.
//
// A value is read back only as the type it was stored with: an integer or a
// string read as a float, a float or a string read as an integer, and so on,
// give the default. (An integer does read as a float, so a hand-edited
// "1" for a volume still works.)
//
// Set and Delete change the store in memory; Save writes it to the file.
// A settings file that cannot be read or parsed (or that is beyond the data
// folder's limits) is kept aside (DataFolder::KeepAside: to
// "settings.json.damaged", or "settings.json.damaged.1", ".2" ... when that
// name is taken by an earlier one) and the store starts empty, so the next
// Save does not destroy what may still be recovered by hand. While a
// damaged file cannot be moved aside, Save fails rather than overwrite it.
class Settings {
 public:
  static constexpr std::string_view FileName = "settings.json";
  static constexpr std::string_view DamagedFileName = "settings.json.damaged";

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  // A value that is not finite cannot be stored; the key is removed instead.
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes the store to the file if anything changed since the last save.
  // False when the write failed (or a damaged file is still in the way);
  // the values stay in memory and the next Save tries again.
  static bool Save();

  // Forgets the store in memory without saving; the next use reads the file
  // again (for instance after the data folder changed, or in tests to
  // simulate a restart).
  static void Reload();
};

}  // namespace Platform::Io
