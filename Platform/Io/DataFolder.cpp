#include "Platform/Io/DataFolder.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <system_error>
#include <vector>

namespace Platform::Io {
namespace {

struct FolderState {
  std::optional<std::filesystem::path> path;
  bool pathGiven = false;
  std::string organisation;
  std::string application;
  DataFolder::BeforeReplaceHook beforeReplace;
  // The folder itself, locked: a stray rm cannot take that lock away.
  int folderFd = -1;
  // The lock file, locked too, for the copies that knew no other lock.
  int lockFd = -1;
  // File name -> reason, for files whose latest write failed.
  std::map<std::string, std::string, std::less<>> unsaved;
  std::string latestReason;
  std::uint64_t episode = 0;
  std::optional<std::string> firstFailure;
};

FolderState& State() {
  // Process-wide: the folder and its lock are the machine's, one holder at a time.
  static FolderState state;
  return state;
}

std::filesystem::path PlatformFolder() {
  const FolderState& state = State();
  if (state.application.empty()) return {};
  char* pref = SDL_GetPrefPath(state.organisation.c_str(), state.application.c_str());
  if (pref == nullptr) return {};
  std::filesystem::path folder(pref);
  SDL_free(pref);
  return folder;
}

std::string Reason(int error) { return std::generic_category().message(error); }

// "1 MiB", "4 MiB"; other sizes in bytes.
std::string SizeText(std::size_t bytes) {
  constexpr std::size_t kMiB = 1024 * 1024;
  if (bytes % kMiB == 0 && bytes > 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

void ReleaseLock(FolderState& state) {
  // Closing drops a lock.
  if (state.lockFd >= 0) ::close(state.lockFd);
  if (state.folderFd >= 0) ::close(state.folderFd);
  state.lockFd = -1;
  state.folderFd = -1;
}

void ForgetFailures(FolderState& state) {
  state.unsaved.clear();
  state.firstFailure.reset();
}

void NoteFailure(std::string_view name, std::string reason) {
  FolderState& state = State();
  if (state.unsaved.empty()) ++state.episode;
  state.unsaved.insert_or_assign(std::string(name), reason);
  state.latestReason = reason;
  if (!state.firstFailure) state.firstFailure = std::move(reason);
}

void NoteSuccess(std::string_view name) {
  FolderState& state = State();
  if (const auto found = state.unsaved.find(name); found != state.unsaved.end()) state.unsaved.erase(found);
}

// The hook's verdict; on a refusal errno carries the reason if the hook set one.
bool HookAllows(const std::filesystem::path& file) {
  const auto& hook = State().beforeReplace;
  if (!hook) return true;
  errno = 0;
  if (hook(file)) return true;
  if (errno == 0) errno = EIO;
  return false;
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Makes the rename itself durable. Some file systems refuse to sync a folder;
// the replacement has happened by then, so that is not a failed write.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Temporary files are ".<application>-partial.<name>.XXXXXX", the six
// characters made up by mkostemp. The application's name in front keeps
// them apart from any other program's files (".notes.txt.backup" is a
// player's, not ours), so that only names of that form are ever removed as
// leftovers.
constexpr std::string_view kTemporaryMark = "-partial.";
constexpr size_t kTemporarySuffix = 6;

std::string TemporaryPrefix() {
  const std::string& application = State().application;
  return "." + (application.empty() ? std::string("data") : application) + std::string(kTemporaryMark);
}

bool IsTemporaryName(std::string_view file) {
  const std::string prefix = TemporaryPrefix();
  if (file.size() < prefix.size() + 1 + 1 + kTemporarySuffix || !file.starts_with(prefix)) return false;
  const std::string_view suffix = file.substr(file.size() - kTemporarySuffix);
  for (const char c : suffix) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  if (file[file.size() - kTemporarySuffix - 1] != '.') return false;
  const std::string_view target =
      file.substr(prefix.size(), file.size() - prefix.size() - kTemporarySuffix - 1);
  return DataFolder::IsValidName(target);
}

// Writes the text to a fresh temporary file in the folder and syncs it.
// Returns the file's path, or nullopt (with nothing left behind and errno
// telling why) on failure.
std::optional<std::filesystem::path> WriteTemporary(const std::filesystem::path& folder,
                                                    std::string_view name, std::string_view text) {
  // A unique name per write, so that no write ever finds a stranger's half
  // file in its way.
  const std::string pattern = (folder / (TemporaryPrefix() + std::string(name) + ".XXXXXX")).string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  const std::filesystem::path temporary(buffer.data());
  bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    ::unlink(temporary.c_str());
    errno = error;
    return std::nullopt;
  }
  return temporary;
}

// A file system without locks (some network shares) still holds the
// player's data; the game goes on unguarded rather than not at all.
bool HasNoLocks(int error) {
  return error == ENOLCK || error == EINVAL || error == EOPNOTSUPP || error == EBADF;
}

// Takes the lock on fd; nullopt when it is held (or the file system has
// none), else the line for the player.
std::optional<std::string> TakeLock(int fd, const std::string& shown) {
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return std::nullopt;
  const int error = errno;
  if (error == EWOULDBLOCK) return "the game is already running with the data folder " + shown;
  if (HasNoLocks(error)) return std::nullopt;
  return "cannot lock the data folder " + shown + ": " + Reason(error);
}

std::optional<std::string> LockFolder(FolderState& state, const std::filesystem::path& folder) {
  const std::string shown = folder.string();
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return "cannot open the data folder " + shown + ": " + Reason(errno);
  if (auto fault = TakeLock(fd, shown)) {
    ::close(fd);
    return fault;
  }
  state.folderFd = fd;
  return std::nullopt;
}

// Earlier versions of the game lock only this file; holding it too keeps
// one of them off a folder that this copy uses.
std::optional<std::string> LockLockFile(FolderState& state, const std::filesystem::path& folder) {
  const std::string shown = folder.string();
  const std::filesystem::path lockPath = folder / std::string(DataFolder::LockFileName);
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0) return "cannot write in the data folder " + shown + ": " + Reason(errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return "cannot use the data folder " + shown + ": its " + std::string(DataFolder::LockFileName) +
           " is not a file";
  }
  if (auto fault = TakeLock(fd, shown)) {
    ::close(fd);
    return fault;
  }
  state.lockFd = fd;
  return std::nullopt;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Writes go by name, so a folder moved away or removed while the game runs
// would have them land in whatever folder has its name now. They do only
// when this copy can hold that folder too; one that another copy claimed
// meanwhile is left to it. Returns why the folder cannot be written.
std::optional<std::string> LostHoldOn(FolderState& state, const std::filesystem::path& folder) {
  if (state.folderFd < 0) return std::nullopt;  // not claimed: tools and tests
  struct stat held {};
  struct stat named {};
  if (::fstat(state.folderFd, &held) == 0 && ::stat(folder.c_str(), &named) == 0 && SameFile(held, named)) {
    return std::nullopt;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return ec.message();
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Reason(errno);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && !HasNoLocks(errno)) {
    ::close(fd);
    return "the data folder was replaced, and another copy of the game holds the new one";
  }
  ::close(state.folderFd);
  state.folderFd = fd;
  return std::nullopt;
}

void RemoveLeftoverTemporaries(const std::filesystem::path& folder) {
  std::error_code ec;
  bool removed = false;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    if (!IsTemporaryName(file) || !it->is_regular_file(ec) || it->is_symlink(ec)) continue;
    removed = ::unlink(it->path().c_str()) == 0 || removed;
  }
  if (removed) SyncFolder(folder);
}

}  // namespace

void DataFolder::SetPath(std::filesystem::path folder) {
  ReleaseLock(State());
  ForgetFailures(State());
  State().path = std::move(folder);
  State().pathGiven = true;
}

void DataFolder::SetOwner(std::string organisation, std::string application) {
  FolderState& state = State();
  state.organisation = std::move(organisation);
  state.application = std::move(application);
  if (state.pathGiven) return;
  ReleaseLock(state);
  ForgetFailures(state);
  state.path.reset();
}

void DataFolder::ResetPath() {
  ReleaseLock(State());
  ForgetFailures(State());
  State().path.reset();
  State().pathGiven = false;
}

std::optional<std::string> DataFolder::Claim() {
  FolderState& state = State();
  ReleaseLock(state);
  ForgetFailures(state);
  const std::filesystem::path& folder = Path();
  if (folder.empty()) return "no data folder: the system has no folder for this user's data";
  const std::string shown = folder.string();

  std::error_code ec;
  if (std::filesystem::exists(folder, ec) && !std::filesystem::is_directory(folder, ec)) {
    return "cannot use " + shown + " as the data folder: it is not a folder";
  }
  std::filesystem::create_directories(folder, ec);
  if (ec) return "cannot create the data folder " + shown + ": " + ec.message();

  // The folder first: a second copy stops here and leaves the folder as
  // it was, even when someone removed the lock file.
  if (auto fault = LockFolder(state, folder)) return fault;
  if (auto fault = LockLockFile(state, folder)) {
    ReleaseLock(state);
    return fault;
  }

  // Held now, so no other copy is writing: every temporary file is a leftover.
  RemoveLeftoverTemporaries(folder);

  // A small write tells a full or read-only disk now rather than after the
  // first level.
  const auto probe = WriteTemporary(folder, "probe", "probe\n");
  if (!probe) {
    const int error = errno;
    ReleaseLock(state);
    return "cannot write in the data folder " + shown + ": " + Reason(error);
  }
  ::unlink(probe->c_str());
  return std::nullopt;
}

void DataFolder::Release() { ReleaseLock(State()); }

const std::filesystem::path& DataFolder::Path() {
  auto& path = State().path;
  if (!path) path = PlatformFolder();
  return *path;
}

bool DataFolder::IsValidName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::filesystem::path DataFolder::PathOf(std::string_view name) {
  if (!IsValidName(name) || Path().empty()) return {};
  return Path() / std::string(name);
}

std::optional<std::string> DataFolder::ReadText(std::string_view name, std::size_t maxSize) {
  const auto path = PathOf(name);
  if (path.empty()) return std::nullopt;
  // Without O_NONBLOCK, opening a pipe would wait for a writer for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || static_cast<uint64_t>(info.st_size) > maxSize) {
    ::close(fd);
    return std::nullopt;
  }
  std::string text;
  char chunk[16384];
  bool failed = false;
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      failed = true;
      break;
    }
    text.append(chunk, static_cast<size_t>(got));
    // The file may have grown since it was measured.
    if (text.size() > maxSize) {
      failed = true;
      break;
    }
  }
  ::close(fd);
  if (failed) return std::nullopt;
  return text;
}

std::optional<std::string> DataFolder::ReadJsonText(std::string_view name, std::size_t maxSize) {
  auto text = ReadText(name, maxSize);
  if (text && !IsNestedWithin(*text, MaxJsonDepth)) return std::nullopt;
  return text;
}

// Counts the brackets and braces outside strings; the JSON reader and
// writer recurse once per level, so depth is what could overflow the stack.
bool DataFolder::IsNestedWithin(std::string_view json, int maxDepth) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : json) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

bool DataFolder::WriteText(std::string_view name, std::string_view text, std::size_t maxSize) {
  auto failure = CheckWrite(name, text.size(), maxSize);
  if (!failure) failure = ReplaceFile(name, text);
  if (failure && IsValidName(name)) NoteWrite(name, failure);
  if (!failure) NoteWrite(name, std::nullopt);
  return !failure;
}

std::optional<std::string> DataFolder::CheckWrite(std::string_view name, std::size_t size,
                                                  std::size_t maxSize) {
  if (PathOf(name).empty()) return IsValidName(name) ? "there is no data folder" : "not a file name";
  // Whatever is written must read back at the next start.
  if (size > maxSize) return std::string(name) + " would be larger than " + SizeText(maxSize);
  std::error_code ec;
  std::filesystem::create_directories(Path(), ec);
  if (ec) return ec.message();
  return LostHoldOn(State(), Path());
}

void DataFolder::NoteWrite(std::string_view name, const std::optional<std::string>& failure) {
  if (failure) {
    NoteFailure(name, *failure);
  } else {
    NoteSuccess(name);
  }
}

std::optional<std::string> DataFolder::ReplaceFile(std::string_view name, std::string_view text) {
  const auto target = PathOf(name);
  if (target.empty()) return IsValidName(name) ? "there is no data folder" : "not a file name";
  std::error_code ec;
  std::filesystem::create_directories(Path(), ec);
  if (ec) return ec.message();

  const auto temporary = WriteTemporary(Path(), name, text);
  if (!temporary) return Reason(errno);
  if (!HookAllows(*temporary) || ::rename(temporary->c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary->c_str());
    return Reason(error);
  }
  SyncFolder(Path());
  return std::nullopt;
}

bool DataFolder::Exists(std::string_view name) {
  const auto path = PathOf(name);
  if (path.empty()) return false;
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

bool DataFolder::Remove(std::string_view name) {
  const auto path = PathOf(name);
  if (path.empty()) return false;
  std::error_code ec;
  std::filesystem::remove(path, ec);
  if (ec) return false;
  SyncFolder(Path());
  return true;
}

bool DataFolder::MoveAside(std::string_view name, std::string_view newName) {
  const auto from = PathOf(name);
  const auto to = PathOf(newName);
  if (from.empty() || to.empty()) return false;
  if (::rename(from.c_str(), to.c_str()) != 0) return false;
  SyncFolder(Path());
  return true;
}

std::optional<std::string> DataFolder::KeepAside(std::string_view name) {
  const auto from = PathOf(name);
  if (from.empty()) return std::nullopt;
  if (!HookAllows(from)) return std::nullopt;
  const std::string base = std::string(name) + ".damaged";
  for (uint64_t number = 0;; ++number) {
    const std::string aside = number == 0 ? base : base + "." + std::to_string(number);
    const auto to = PathOf(aside);
    if (to.empty()) return std::nullopt;
      // Never onto an earlier damaged file, even one that appears meanwhile.
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
      SyncFolder(Path());
      return aside;
    }
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) return std::nullopt;
#endif
    // A file system that cannot refuse to replace: look first.
    std::error_code ec;
    if (std::filesystem::symlink_status(to, ec).type() != std::filesystem::file_type::not_found) continue;
    if (::rename(from.c_str(), to.c_str()) != 0) return std::nullopt;
    SyncFolder(Path());
    return aside;
  }
}

std::optional<DataFolder::WriteProblem> DataFolder::CurrentWriteProblem() {
  const FolderState& state = State();
  if (state.unsaved.empty()) return std::nullopt;
  return WriteProblem{state.latestReason, state.episode};
}

void DataFolder::NoteFailedWrite(std::string_view name, std::string_view reason) {
  NoteFailure(name, std::string(reason));
}

std::optional<std::string> DataFolder::FirstFailedWrite() { return State().firstFailure; }

void DataFolder::SetBeforeReplaceHook(BeforeReplaceHook hook) { State().beforeReplace = std::move(hook); }

}  // namespace Platform::Io
