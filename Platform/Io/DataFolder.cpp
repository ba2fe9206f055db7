#include "Platform/Io/DataFolder.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace Platform::Io {
namespace {

struct FolderState {
  std::optional<std::filesystem::path> path;
  bool pathGiven = false;
  std::string organisation;
  std::string application;
  DataFolder::BeforeReplaceHook beforeReplace;
};

FolderState& State() {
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

// Writes the text to a fresh temporary file in the folder and syncs it.
// Returns the file's path, or nullopt (with nothing left behind) on failure.
std::optional<std::filesystem::path> WriteTemporary(const std::filesystem::path& folder,
                                                    std::string_view name, std::string_view text) {
  // A unique name per write, so two running copies of the game never share
  // one temporary file.
  const std::string pattern = (folder / ("." + std::string(name) + ".XXXXXX")).string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  const std::filesystem::path temporary(buffer.data());
  const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    ::unlink(temporary.c_str());
    return std::nullopt;
  }
  return temporary;
}

}  // namespace

void DataFolder::SetPath(std::filesystem::path folder) {
  State().path = std::move(folder);
  State().pathGiven = true;
}

void DataFolder::SetOwner(std::string organisation, std::string application) {
  FolderState& state = State();
  state.organisation = std::move(organisation);
  state.application = std::move(application);
  if (!state.pathGiven) state.path.reset();
}

void DataFolder::ResetPath() {
  State().path.reset();
  State().pathGiven = false;
}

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

std::optional<std::string> DataFolder::ReadText(std::string_view name) {
  const auto path = PathOf(name);
  if (path.empty()) return std::nullopt;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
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
  }
  ::close(fd);
  if (failed) return std::nullopt;
  return text;
}

bool DataFolder::WriteText(std::string_view name, std::string_view text) {
  const auto target = PathOf(name);
  if (target.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(Path(), ec);
  if (ec) return false;

  const auto temporary = WriteTemporary(Path(), name, text);
  if (!temporary) return false;
  const auto& hook = State().beforeReplace;
  if ((hook && !hook(*temporary)) || ::rename(temporary->c_str(), target.c_str()) != 0) {
    ::unlink(temporary->c_str());
    return false;
  }
  SyncFolder(Path());
  return true;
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

void DataFolder::SetBeforeReplaceHook(BeforeReplaceHook hook) { State().beforeReplace = std::move(hook); }

}  // namespace Platform::Io
