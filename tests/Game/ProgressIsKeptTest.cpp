/*
 * Plays guesses through the game harness and checks what reaches the data folder and what the
 * player is told when nothing does. A hook that runs before a file is replaced plays the failing
 * disk: it sets errno and returns false, and the notice shows the system's text for that errno.
 * With the hook cleared, the next guess saves what is still held in memory.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "Platform/Io/DataFolder.h"
#include "Scripts/Engine/Ui/Notice.h"
#include "Support/GameHarness.h"

namespace {

using Game::Level::LevelPackId;
using Game::Results::ResultState;
using Platform::Io::DataFolder;
using TestSupport::GameHarness;

std::string Read(const std::string& name) { return DataFolder::ReadText(name).value_or("<missing>"); }

// Looked up afresh at each call, so no reference is held across a restart of the game.
Engine::Ui::Notice& TheNotice() {
  auto* notice = Platform::Object::FindComponent<Engine::Ui::Notice>("Notice");
  if (notice == nullptr) throw std::runtime_error("The game screen has no notice");
  return *notice;
}

TEST(ProgressIsKept, AFailedSaveIsToldOnceAndWrittenWithTheNextSave) {
  GameHarness game("normal1", 1);
  EXPECT_FALSE(TheNotice().IsShowing());
  DataFolder::SetBeforeReplaceHook([](const std::filesystem::path&) {
    // Has to be set before returning false, since the notice takes its reason from it.
    errno = ENOSPC;
    return false;
  });
  game.Guess("CRANE");
  game.Frames(1);
  ASSERT_TRUE(TheNotice().IsShowing());
  EXPECT_EQ(TheNotice().Text(), "Progress could not be saved: No space left on device");
  EXPECT_TRUE(game.RunUntil([] { return !TheNotice().IsShowing(); }, 60 * 30)) << "the notice goes away";

  game.Guess("HOUSE");
  game.Frames(2);
  EXPECT_FALSE(TheNotice().IsShowing()) << "told once, not at every guess";
  EXPECT_FALSE(DataFolder::Exists("gamesave-normal1.json"));

  // Room again: the next save writes everything the failed ones held.
  DataFolder::SetBeforeReplaceHook({});
  game.Guess("VALID");
  game.Frames(2);
  EXPECT_FALSE(TheNotice().IsShowing());
  EXPECT_EQ(Read("gamesave-normal1.json"), R"({"level":1,"words":["CRANE","HOUSE","VALID"]})");
  // The third guess solves the level, so the entry reads finished with 3 attempts, though the
  // first two guesses could not be saved when they were made.
  EXPECT_EQ(Read("results.txt"), "normal1,1,f,3");
  EXPECT_FALSE(DataFolder::CurrentWriteProblem());

  // A new problem after everything was saved is told again.
  DataFolder::SetBeforeReplaceHook([](const std::filesystem::path&) {
    errno = EROFS;
    return false;
  });
  game.Restart("normal1", 2);
  game.Guess("CRANE");
  game.Frames(1);
  EXPECT_TRUE(TheNotice().IsShowing());
  EXPECT_EQ(TheNotice().Text(), "Progress could not be saved: Read-only file system");
  DataFolder::SetBeforeReplaceHook({});
}

TEST(ProgressIsKept, APracticeWinTakesOverWhateverEntryTheLevelHad) {
  // The level was lost, only started, or finished with more guesses. In all three cases a win at
  // the first guess must leave "practice,1,f,1".
  for (const char* entry : {"practice,1,l,6", "practice,1,s,0", "practice,1,f,4"}) {
    SCOPED_TRACE(entry);
    GameHarness game("practice", 1);
    ASSERT_TRUE(DataFolder::WriteText("results.txt", std::string("normal1,3,f,2;") + entry));
    // The restart makes the game read the file just written. The normal1 entry in front belongs to
    // another pack and has to come through unchanged.
    game.Restart("practice", 1);
    game.Guess(game.Board().solution);
    EXPECT_EQ(game.Results().GetResult(LevelPackId::Practice, 1)->State, ResultState::Finished);
    EXPECT_EQ(Read("results.txt"), "normal1,3,f,2;practice,1,f,1");
  }
}

}  // namespace
