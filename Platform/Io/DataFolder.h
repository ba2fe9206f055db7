#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Io {

// The player's persistent data folder: results, saved games, stored settings.
// Files are addressed by plain names inside the folder; a name with a path
// separator, "." or "..", or an empty name is refused by every operation, so
// nothing can reach outside the folder.
//
// Every write replaces the whole file atomically: the text goes to a temporary
// file beside the target, is flushed to the disk, and is then renamed over the
// target. A crash or a full disk leaves either the old file or the new one.
//
// No operation throws for a fault of the file system; each reports it in its
// return value. Main thread only.
class DataFolder {
 public:
  // Use this folder instead of the platform's per-user folder (--data-dir).
  // It is created on the first write if it does not exist.
  static void SetPath(std::filesystem::path folder);
  // Names the platform's per-user folder after the game's maker and the
  // game. Until an application name is given there is no such folder.
  static void SetOwner(std::string organisation, std::string application);
  // Go back to the platform's per-user folder.
  static void ResetPath();
  // The folder in use. Empty when the platform has no per-user folder for
  // us; then every read finds nothing and every write fails.
  static const std::filesystem::path& Path();

  static bool IsValidName(std::string_view name);
  // The full path of a file in the folder, or an empty path for a bad name.
  static std::filesystem::path PathOf(std::string_view name);

  // The whole text of a file, or nullopt when it cannot be read. Together
  // with Exists this tells a missing file from an unreadable one.
  static std::optional<std::string> ReadText(std::string_view name);
  // Replaces the file with the text. False when the write failed; the old
  // file is then left as it was.
  static bool WriteText(std::string_view name, std::string_view text);
  static bool Exists(std::string_view name);
  // True when the file is gone afterwards (also when it never existed).
  static bool Remove(std::string_view name);
  // Renames a file inside the folder, replacing any file of the new name;
  // used to keep a damaged file aside before it would be overwritten.
  static bool MoveAside(std::string_view name, std::string_view newName);

  // Called by WriteText once the temporary file is complete and on disk and
  // before it replaces the target; returning false makes the write fail
  // there. Lets tests stop a write at its most delicate point. Pass an empty
  // function to remove it.
  using BeforeReplaceHook = std::function<bool(const std::filesystem::path& temporaryFile)>;
  static void SetBeforeReplaceHook(BeforeReplaceHook hook);
};

}  // namespace Platform::Io
