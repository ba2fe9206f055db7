#pragma once

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/Support/Files.h"

extern char** environ;

namespace TestSupport {

// Runs a program to its end, or kills it once the time is up, and keeps
// what it printed. Outputs go through files, so a chatty child never
// blocks on a full pipe.
struct ChildProcess {
  std::vector<std::string> args;  // the program first
  std::filesystem::path workingDirectory = std::filesystem::temp_directory_path();
  std::vector<std::string> unsetEnvironment;
  std::vector<std::pair<std::string, std::string>> setEnvironment;
  std::chrono::milliseconds timeout{60'000};
  // Sends this signal once the child has run this long.
  std::optional<std::pair<std::chrono::milliseconds, int>> signalAfter;
  // With signalAfter: waits also until this file exists, so that a slow
  // start (a loaded machine, the sanitizers) cannot outrun the signal.
  std::optional<std::filesystem::path> signalOnceExists;
  // Caps every file the child writes at this many bytes, as a full disk
  // would (a longer write fails with "File too large"). Its outputs then go
  // through pipes, which the cap does not reach.
  std::optional<rlim_t> fileSizeLimit;

  struct Result {
    bool timedOut = false;
    int exitCode = -1;  // -1 when it did not exit by itself
    int killedBySignal = 0;
    std::string out, err;
  };

  Result Run() const {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
      const std::string entry(*e);
      const std::string name = entry.substr(0, entry.find('='));
      bool drop = false;
      for (const auto& u : unsetEnvironment) drop = drop || u == name;
      for (const auto& s : setEnvironment) drop = drop || s.first == name;
      if (!drop) environment.push_back(entry);
    }
    for (const auto& [name, value] : setEnvironment) environment.push_back(name + "=" + value);

    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    std::string outPattern = (std::filesystem::temp_directory_path() / "tavrenquil-out-XXXXXX").string();
    std::string errPattern = (std::filesystem::temp_directory_path() / "tavrenquil-err-XXXXXX").string();
    int outFd = ::mkstemp(outPattern.data());
    int errFd = ::mkstemp(errPattern.data());
    int outPipe[2] = {-1, -1}, errPipe[2] = {-1, -1};
    if (fileSizeLimit && (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0)) return {};
    const std::string cwd = workingDirectory.string();

    Result result;
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (::chdir(cwd.c_str()) != 0) ::_exit(126);
      if (fileSizeLimit) {
        ::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of killing the child
        const rlimit limit{*fileSizeLimit, *fileSizeLimit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
        outFd = outPipe[1];
        errFd = errPipe[1];
      }
      ::dup2(outFd, 1);
      ::dup2(errFd, 2);
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    ::close(outFd);
    ::close(errFd);
    std::string piped[2];
    const int readEnds[2] = {outPipe[0], errPipe[0]};
    const auto drain = [&] {
      for (int i = 0; i < 2; ++i) {
        char chunk[4096];
        ssize_t got;
        while (readEnds[i] >= 0 && (got = ::read(readEnds[i], chunk, sizeof chunk)) > 0)
          piped[i].append(chunk, got);
      }
    };
    if (fileSizeLimit) {
      ::close(outPipe[1]);
      ::close(errPipe[1]);
      for (int fd : readEnds) ::fcntl(fd, F_SETFL, O_NONBLOCK);
    }

    const auto start = std::chrono::steady_clock::now();
    bool signalled = false;
    int status = 0;
    while (true) {
      drain();
      const pid_t done = ::waitpid(pid, &status, WNOHANG);
      if (done == pid) break;
      const auto elapsed = std::chrono::steady_clock::now() - start;
      std::error_code exists;
      if (signalAfter && !signalled && elapsed >= signalAfter->first &&
          (!signalOnceExists || std::filesystem::exists(*signalOnceExists, exists))) {
        ::kill(pid, signalAfter->second);
        signalled = true;
      }
      if (elapsed >= timeout) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        result.timedOut = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.killedBySignal = WTERMSIG(status);
    result.out = Slurp(outPattern);
    result.err = Slurp(errPattern);
    if (fileSizeLimit) {
      drain();
      for (int fd : readEnds) ::close(fd);
      result.out = piped[0];
      result.err = piped[1];
    }
    std::filesystem::remove(outPattern);
    std::filesystem::remove(errPattern);
    return result;
  }
};

}  // namespace TestSupport
