/*
 * Checks the writer that saves files in the background. Write hands over a name, a text and a
 * callback; the work goes through DataFolder on another thread, and the outcome is reported later,
 * when the caller collects it. Collect reports what is done without waiting, while Finish and Stop
 * wait for everything handed over. The fixture starts the writer before each test and stops it
 * afterwards, and DataFolder's hook lets a test hold a write just before its rename.
 */
#include "Platform/Io/FileWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Io/DataFolder.h"
#include "Support/ScopedDataFolder.h"

namespace Platform::Io {
namespace {

namespace fs = std::filesystem;

std::string ReadRaw(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class FileWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { FileWriter::Start(); }
  void TearDown() override {
    // Stop comes first so that the thread has finished before the hook it may call is taken away.
    // One test has already stopped the writer, so a second Stop must do no harm.
    FileWriter::Stop();
    DataFolder::SetBeforeReplaceHook({});
  }
  TestSupport::ScopedDataFolder folder;
};

TEST_F(FileWriterTest, TheCallerGoesOnWhileTheDiskIsSlowAndNothingCountsAsSavedBeforeItIs) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  // Atomic because the writer's thread counts while the test's thread polls.
  std::atomic<int> replacing{0};
  DataFolder::SetBeforeReplaceHook([&](const fs::path&) {
    ++replacing;
    // Holds the first write until the test sets the promise. The second finds it already set and
    // goes straight on.
    released.wait();
    return true;
  });
  std::vector<std::string> outcomes;
  // The list has no lock: the callbacks are expected to run on this thread, from Collect or
  // Finish.
  FileWriter::Write("results.txt", "first", [&](bool ok) { outcomes.push_back(ok ? "first" : "failed"); });
  FileWriter::Write("results.txt", "second", [&](bool ok) { outcomes.push_back(ok ? "second" : "failed"); });
  // Handed over; the writer is stuck before its rename, and so nothing is
  // on the disk nor reported.
  while (replacing == 0) std::this_thread::yield();
  FileWriter::Collect();
  EXPECT_TRUE(outcomes.empty());
  // The write in progress still counts as pending, as does the one queued behind it.
  EXPECT_EQ(FileWriter::Pending(), 2);
  EXPECT_FALSE(fs::exists(folder.Path() / "results.txt"));

  release.set_value();
  FileWriter::Finish();
  EXPECT_EQ(outcomes, (std::vector<std::string>{"first", "second"})) << "in the order they were handed over";
  EXPECT_EQ(ReadRaw(folder.Path() / "results.txt"), "second");
  EXPECT_EQ(FileWriter::Pending(), 0);
}

TEST_F(FileWriterTest, AFailureReachesTheGameWhenCollectedAndALaterWriteMakesUpForIt) {
  // A folder in the target's place cannot be replaced by a file.
  fs::create_directories(folder.Path() / "results.txt" / "inside");
  // Starts as true, so that only a callback reporting failure can turn it.
  bool written = true;
  FileWriter::Write("results.txt", "lost", [&](bool ok) { written = ok; });
  FileWriter::Finish();
  EXPECT_FALSE(written);
  // The current problem goes away with the next good write, whereas the first failure is kept for
  // the rest of the run.
  ASSERT_TRUE(DataFolder::CurrentWriteProblem().has_value());
  EXPECT_TRUE(DataFolder::FirstFailedWrite().has_value());

  fs::remove_all(folder.Path() / "results.txt");
  FileWriter::Write("results.txt", "kept", [&](bool ok) { written = ok; });
  FileWriter::Finish();
  EXPECT_TRUE(written);
  EXPECT_FALSE(DataFolder::CurrentWriteProblem().has_value());
  // The run still lost a write on the way: its exit says so.
  EXPECT_TRUE(DataFolder::FirstFailedWrite().has_value());
  EXPECT_EQ(ReadRaw(folder.Path() / "results.txt"), "kept");
}

TEST_F(FileWriterTest, StoppingWritesEverythingHandedOverAndThenWritesComeAtOnce) {
  int finished = 0;
  for (int i = 0; i < 20; ++i) {
    // Twenty writes share three files, and the last one handed over for a file must win: 18 for
    // game-0, 19 for game-1 and 17 for game-2.
    FileWriter::Write("game-" + std::to_string(i % 3) + ".json", std::to_string(i),
                      [&](bool) { ++finished; });
  }
  FileWriter::Stop();
  // The callbacks have run by the time Stop returns, without a separate Collect.
  EXPECT_EQ(finished, 20);
  EXPECT_EQ(ReadRaw(folder.Path() / "game-0.json"), "18");
  EXPECT_EQ(ReadRaw(folder.Path() / "game-1.json"), "19");
  EXPECT_EQ(ReadRaw(folder.Path() / "game-2.json"), "17");
  EXPECT_FALSE(FileWriter::Running());
  bool written = false;
  FileWriter::Write("settings.json", "{}", [&](bool ok) { written = ok; });
  EXPECT_TRUE(written) << "without the writer, a write is done when Write returns";
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    // Temporary files have names that begin with a dot.
    EXPECT_NE(entry.path().filename().string().front(), '.') << "no temporary file left";
  }
}

}  // namespace
}  // namespace Platform::Io
