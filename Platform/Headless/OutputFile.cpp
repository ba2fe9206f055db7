#include "Platform/Headless/OutputFile.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>

#include "Platform/Core/QuitSignal.h"

namespace Platform::Headless {
namespace {

std::string Reason(int error) { return std::generic_category().message(error); }

// A slice of the stall allowed, so that a signal is seen soon even on a
// system that restarts poll after one.
constexpr int kPollMilliseconds = 100;

std::optional<std::string> WriteAll(int fd, std::string_view bytes) {
  using Clock = std::chrono::steady_clock;
  auto lastProgress = Clock::now();
  while (!bytes.empty()) {
    if (QuitSignal::Received() != 0) return "stopped by a signal";
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<size_t>(written));
      lastProgress = Clock::now();
      continue;
    }
    if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return Reason(errno);
    if (std::chrono::duration<double>(Clock::now() - lastProgress).count() >= kMaxStallSeconds) {
      return "nothing read it for " + std::to_string(static_cast<int>(kMaxStallSeconds)) + " seconds";
    }
    pollfd ready{fd, POLLOUT, 0};
    ::poll(&ready, 1, kPollMilliseconds);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> WriteOutputFile(const std::filesystem::path& file, std::string_view bytes) {
  // Without O_NONBLOCK, opening a pipe would wait for a reader for ever,
  // and a signal would not end that wait.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
  if (fd < 0) return errno == ENXIO ? "no program reads it" : Reason(errno);
  std::optional<std::string> fault = WriteAll(fd, bytes);
  if (::close(fd) != 0 && !fault && errno != EINTR) fault = Reason(errno);
  return fault;
}

}  // namespace Platform::Headless
