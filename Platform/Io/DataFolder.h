#pragma once

#include <cstddef>
#include <cstdint>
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
// Only regular files are read, and none is opened in a way that could wait:
// a pipe, a device or a folder where a file should be reads as unreadable.
// A file larger than its size limit (MaxFileSize unless the caller gives
// one) reads as unreadable too, and so does JSON nested deeper than
// MaxJsonDepth (ReadJsonText). A write of a text larger than the limit
// fails, so whatever is written reads back.
//
// No operation throws for a fault of the file system; each reports it in its
// return value. Main thread only.
class DataFolder {
 public:
  static constexpr std::size_t MaxFileSize = 1024 * 1024;
  static constexpr int MaxJsonDepth = 64;
  // Held locked by the running copy (see Claim).
  static constexpr std::string_view LockFileName = ".lock";

  // Use this folder instead of the platform's per-user folder (--data-dir).
  // It is created on the first write if it does not exist. Releases a
  // claimed folder and forgets the failed writes.
  static void SetPath(std::filesystem::path folder);
  // Names the platform's per-user folder after the game's maker and the
  // game. Until an application name is given there is no such folder.
  static void SetOwner(std::string organisation, std::string application);
  // Go back to the platform's per-user folder.
  static void ResetPath();
  // The folder in use. Empty when the platform has no per-user folder for
  // us; then every read finds nothing and every write fails.
  static const std::filesystem::path& Path();

  // Makes the folder ready for a whole run: creates it, takes an advisory
  // lock on the folder itself and on its lock file for as long as the
  // process lives (the kernel drops them when the process ends, however it
  // ends; removing the lock file does not), checks that a file can be
  // written there, and removes the temporary files that writes of this
  // application cut short by a crash left behind, and no other file. On
  // failure returns one line for the player that names the folder and the
  // reason; a folder that another running copy holds is then left exactly
  // as it was. While the folder is claimed, a write into a folder that has
  // taken its place (moved away, removed and made anew) fails if another
  // copy holds the new one.
  static std::optional<std::string> Claim();
  // Gives the lock up (at the end of a run).
  static void Release();

  static bool IsValidName(std::string_view name);
  // The full path of a file in the folder, or an empty path for a bad name.
  static std::filesystem::path PathOf(std::string_view name);

  // The whole text of a file, or nullopt when it cannot be read. Together
  // with Exists this tells a missing file from an unreadable one.
  static std::optional<std::string> ReadText(std::string_view name, std::size_t maxSize = MaxFileSize);
  // ReadText, and nullopt also for text whose brackets and braces nest
  // deeper than MaxJsonDepth (whether or not it is valid JSON).
  static std::optional<std::string> ReadJsonText(std::string_view name, std::size_t maxSize = MaxFileSize);
  static bool IsNestedWithin(std::string_view json, int maxDepth);
  // Replaces the file with the text. False when the write failed (also for
  // a text larger than maxSize, which ReadText would refuse); the old file
  // is then left as it was.
  static bool WriteText(std::string_view name, std::string_view text, std::size_t maxSize = MaxFileSize);
  // WriteText in three parts, for FileWriter: the checks that look at the
  // folder and its hold (main thread), returning why the write cannot be
  // made; the file's replacement, which touches nothing but the disk (any
  // thread, while the folder stays set), returning the failure's reason;
  // and the noting of its outcome, as WriteText notes it (main thread).
  static std::optional<std::string> CheckWrite(std::string_view name, std::size_t size,
                                               std::size_t maxSize = MaxFileSize);
  static std::optional<std::string> ReplaceFile(std::string_view name, std::string_view text);
  static void NoteWrite(std::string_view name, const std::optional<std::string>& failure);
  static bool Exists(std::string_view name);
  // True when the file is gone afterwards (also when it never existed).
  static bool Remove(std::string_view name);
  // Renames a file inside the folder, replacing any file of the new name.
  static bool MoveAside(std::string_view name, std::string_view newName);
  // Moves a file that cannot be used out of the way of the next write,
  // under "<name>.damaged", or "<name>.damaged.1", ".2" ... whichever is
  // free first, without any limit; an earlier damaged file is never
  // replaced. Returns the name it now has, or nullopt when it could not be
  // moved (it must not be overwritten then).
  static std::optional<std::string> KeepAside(std::string_view name);

  // Writes whose change is not on disk yet: a failed WriteText of a file
  // counts until a later write of the same file succeeds. NoteFailedWrite
  // counts a write that a caller had to refuse (for a damaged file still in
  // the way). The problem's reason is the latest failure's, such as "No
  // space left on device"; its episode grows each time a problem starts
  // after every file was saved.
  struct WriteProblem {
    std::string reason;
    std::uint64_t episode = 0;
  };
  static std::optional<WriteProblem> CurrentWriteProblem();
  static void NoteFailedWrite(std::string_view name, std::string_view reason);
  // The reason of the first failed write since the folder was set or
  // claimed, even when a later write made up for it.
  static std::optional<std::string> FirstFailedWrite();

  // Called before every rename in the folder, with the file about to be
  // renamed: the finished temporary file of WriteText (complete and on
  // disk, beside its target) and the file that KeepAside moves. Returning
  // false makes the operation fail there, with errno (when set) as its
  // reason. Lets tests stop a write at its most delicate point. Pass an
  // empty function to remove it.
  using BeforeReplaceHook = std::function<bool(const std::filesystem::path& file)>;
  static void SetBeforeReplaceHook(BeforeReplaceHook hook);
};

}  // namespace Platform::Io
