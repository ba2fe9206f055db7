#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/Support/ChildProcess.h"
#include "tests/Support/ScopedDataFolder.h"

namespace TestSupport {

// The built game run as a program of its own, as a player, a bug report or
// a store screenshot session runs it. The test's folder is the game's data
// folder unless a test names another, and holds the working folder the game
// runs from, where its scripts are read and its screenshots land; all of it
// is removed afterwards.
struct HeadlessGameTest : ::testing::Test {
  ScopedDataFolder data;
  std::filesystem::path work = data.Path() / "work";

  HeadlessGameTest() { std::filesystem::create_directories(work); }

  // The program with the test's data folder, on the backend the arguments
  // pick (the window, without --headless).
  ChildProcess Program(std::vector<std::string> args) const {
    ChildProcess child;
    child.args = {TAVRENQUIL_EXE, "--data-dir", data.Path().string()};
    child.args.insert(child.args.end(), args.begin(), args.end());
    child.workingDirectory = work;
    return child;
  }
  // The program headless, on the given data folder.
  ChildProcess Game(std::vector<std::string> args, const std::filesystem::path& dataFolder) const {
    ChildProcess child;
    child.args = {TAVRENQUIL_EXE, "--headless", "--data-dir", dataFolder.string()};
    child.args.insert(child.args.end(), args.begin(), args.end());
    child.workingDirectory = work;
    return child;
  }
  ChildProcess Game(std::vector<std::string> args) const { return Game(std::move(args), data.Path()); }
  ChildProcess::Result Play(std::vector<std::string> args) const { return Game(std::move(args)).Run(); }
};

}  // namespace TestSupport
