/*
 * Plays levels through GameHarness and compares the board with the files left in the data folder.
 * Restart opens a level anew from those files, so most tests guess or write a file, restart, and
 * then look at the board, the results and the saved game. Two kinds of file matter: one gamesave
 * file per pack with the level and its guesses, and results.txt with entries of pack, level,
 * outcome and attempts joined by semicolons. Damaged files, games cut short and failing writes are
 * covered by planting such a state first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Platform/Io/DataFolder.h"
#include "Scripts/Game/GameSaver/GameSaver.h"
#include "Scripts/Game/Level/LevelLoader.h"
#include "Support/GameHarness.h"

using Game::Board::Cell;
using Game::Level::LevelPackId;
using Game::Results::ResultState;
using Platform::Io::DataFolder;
using TestSupport::GameHarness;

namespace {
// Gives a missing file a text of its own, so a check can expect absence as plainly as contents.
std::string Read(const std::string& name) { return DataFolder::ReadText(name).value_or("<missing>"); }
}  // namespace

TEST(GameController, GuessesSurviveARestartAndPlayGoesOn) {
  GameHarness game("normal1", 7);
  const std::string solution = game.Board().solution;
  const std::vector<std::string> wrong = {"CRANE", "HOUSE", "PLANT"};
  for (const auto& w : wrong) game.Guess(w == solution ? "MOUSE" : w);
  EXPECT_EQ(Read("gamesave-normal1.json"), R"({"level":7,"words":["CRANE","HOUSE","PLANT"]})");

  game.Restart("normal1", 7);
  Game::Board::Board& board = game.Board();
  EXPECT_EQ(board.tries, 3);
  // Three replayed guesses fill rows 0 to 2, so play goes on at the start of row 3.
  EXPECT_EQ(board.currentRow, 3);
  EXPECT_EQ(board.currentCol, 0);
  EXPECT_FALSE(board.blocked);
  EXPECT_EQ(game.RowLetters(1), "HOUSE");
  for (Cell* cell : board.GetCellsAtRow(2)) EXPECT_NE(cell->status, Cell::Status::Normal);
  game.Frames(2);
  for (Cell* cell : board.GetCellsAtRow(0)) {
    for (const auto* p : cell->GetPixelsList()) {
      EXPECT_NE(p->status, Game::Pixels::PixelStatus::Normal) << "replayed pixels show their answer";
    }
  }
  // Typed letters must land in the first free row, after the replayed ones.
  game.TypeWord("MOUSE", false);
  EXPECT_EQ(game.RowLetters(3), "MOUSE");

  // Another level of the same pack ignores the file until its first guess.
  game.Restart("normal1", 8);
  EXPECT_EQ(game.Board().tries, 0);
  EXPECT_EQ(game.RowLetters(0), "_____");
}

TEST(GameController, AWinIsRecordedAndTheLevelStaysClosed) {
  GameHarness game("normal1", 1);
  game.Guess("CRANE");
  game.Guess("VALID");
  // The outcome is f for a win and l for a loss, followed by the guesses used: CRANE, then VALID,
  // makes 2.
  EXPECT_EQ(Read("results.txt"), "normal1,1,f,2");
  game.Restart("normal1", 1);
  EXPECT_TRUE(game.Board().blocked);
  EXPECT_TRUE(game.Board().IsSolved());
  EXPECT_EQ(game.RowLetters(1), "VALID");
  // The board is closed after the win, so typing leaves the next row empty.
  game.TypeWord("HOUSE", false);
  EXPECT_EQ(game.RowLetters(2), "_____");
}

TEST(GameController, LosingAHardLevel) {
  GameHarness game("hard1", 1);  // TALON, four attempts
  for (const char* w : {"CRANE", "HOUSE", "MOUSE", "PLANT"}) game.Guess(w);
  EXPECT_EQ(Read("results.txt"), "hard1,1,l,4");
  auto result = game.Results().GetResult(LevelPackId::Hard1, 1);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->State, ResultState::Lost);
  game.Restart("hard1", 1);
  EXPECT_TRUE(game.Board().blocked);
  // Rows count from 0, so after four guesses currentRow is 4, one past the last row.
  EXPECT_EQ(game.Board().currentRow, 4) << "every row was replayed";
}

TEST(GameController, PracticeIsReplayableAndNeverSaved) {
  GameHarness game("practice", 1);  // HOUSE
  game.Guess("MOUSE");
  game.Guess("HOUSE");
  EXPECT_EQ(Read("results.txt"), "practice,1,f,2");
  game.Restart("practice", 1);
  EXPECT_FALSE(game.Board().blocked) << "practice levels can always be played again";
  EXPECT_EQ(game.Board().tries, 0);
  // Winning again in one guess turns the entry f,2 into f,1 instead of adding a second entry.
  game.Guess("HOUSE");
  EXPECT_EQ(Read("results.txt"), "practice,1,f,1") << "one entry, updated in place";
  EXPECT_FALSE(DataFolder::Exists("gamesave-practice.json"));

  game.Restart("practice", 2);  // a lost practice level leaves no result
  for (const char* w : {"CRANE", "MOUSE", "PLANT", "CHAIR", "TABLE"}) game.Guess(w);
  EXPECT_TRUE(game.Board().IsLost());
  EXPECT_FALSE(game.Results().GetResult(LevelPackId::Practice, 2));
}

TEST(GameController, NextPuzzleStartsTheFollowingLevel) {
  GameHarness game("normal1", 1);
  game.Guess("VALID");
  game.Controller().NextPuzzle();
  EXPECT_EQ(game.Controller().GetLevelNumber(), 2);
  EXPECT_EQ(game.Board().solution, "READY");
  EXPECT_FALSE(game.Board().blocked);
  // Numbered packs show the level and the pack's size, daily packs the word DAILY and the level.
  EXPECT_EQ(game.Controller().HeaderLevelText(), "2 / 50");
  EXPECT_EQ(game.Controller().HeaderPackLabel(), "NORMAL 1");
  game.Restart("daily6-pro", 7);
  EXPECT_EQ(game.Controller().HeaderLevelText(), "DAILY - 7");
  EXPECT_EQ(game.Controller().HeaderPackLabel(), "6 LETTERS PRO");
}

TEST(GameController, DamagedResultsAreKeptAsideAndPlayGoesOn) {
  GameHarness game("normal1", 1);
  // The outcome x is neither f nor l, so the results cannot be read. The restart moves the text to
  // the .damaged name, and the next win begins a new results.txt.
  ASSERT_TRUE(DataFolder::WriteText("results.txt", "normal1,1,x,4"));
  game.Restart("normal1", 1);
  EXPECT_EQ(Read("results.txt.damaged"), "normal1,1,x,4");
  EXPECT_FALSE(game.Board().blocked);
  game.Guess("VALID");
  EXPECT_EQ(Read("results.txt"), "normal1,1,f,1");
  EXPECT_EQ(Read("results.txt.damaged"), "normal1,1,x,4") << "the damaged file is never overwritten";
}

// Words that cannot lie on the board are damage like any other: kept
// aside, never replaced by the next guess.
TEST(GameController, SavedGamesThatDoNotFitAreKeptAside) {
  GameHarness game("normal1", 3);
  struct Case {
    const char* text;
    bool damaged;
  };
  // The damaged cases break one rule each: the syntax, the word length, an empty word, lower case,
  // a digit, and the number of words, where each CRANE alone would fit.
  const Case cases[] = {
      {"{not json", true},
      {R"({"level":3,"words":["CRANE","HOUS"]})", true},
      {R"({"level":3,"words":[""]})", true},
      {R"({"level":3,"words":["crane"]})", true},
      {R"({"level":3,"words":["CRAN3"]})", true},
      {R"({"level":3,"words":["CRANE","CRANE","CRANE","CRANE","CRANE","CRANE"]})", true},
      {R"({"level":9,"words":["CRANE","HOUSES"]})", true},  // another level's, still not of this pack
      {R"({"words":["CRANE"]})", false},                    // level 0: of no level, replaced by a guess
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Removes the copy left by the case before, which could otherwise pass for this one's.
    DataFolder::Remove("gamesave-normal1.json.damaged");
    ASSERT_TRUE(DataFolder::WriteText("gamesave-normal1.json", c.text));
    game.Restart("normal1", 3);
    EXPECT_EQ(game.Board().tries, 0);
    EXPECT_EQ(game.RowLetters(0), "_____");
    EXPECT_FALSE(game.Board().blocked);
    // The guess must be wrong so that the level stays open, hence another word when HOUSE is the
    // solution.
    const std::string guess = game.Board().solution == "HOUSE" ? "MOUSE" : "HOUSE";
    game.Guess(guess);
    EXPECT_EQ(Read("gamesave-normal1.json.damaged"), c.damaged ? c.text : "<missing>");
    // The new save holds only the new guess; nothing of the planted text is carried over.
    EXPECT_EQ(Read("gamesave-normal1.json"), R"({"level":3,"words":[")" + guess + "\"]}");
  }
}

TEST(GameController, AFullBoardWithoutAResultRecordsTheLoss) {
  // The game stopped between the save of the last guess and the result.
  GameHarness game("hard1", 2);
  ASSERT_TRUE(DataFolder::WriteText("gamesave-hard1.json",
                                    R"({"level":2,"words":["CRANE","HOUSE","MOUSE","PLANT"]})"));
  // The restart replays four wrong guesses, finds the board full and writes the missing loss with
  // 4 attempts.
  game.Restart("hard1", 2);
  EXPECT_TRUE(game.Board().blocked);
  auto result = game.Results().GetResult(LevelPackId::Hard1, 2);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->State, ResultState::Lost);
  EXPECT_EQ(result->Attempts, 4);
}

// A run stopped between the save of a daily game's last guess and its
// result leaves the game only in the saved game, which a later day's first
// guess replaces: the next start records it first.
TEST(GameController, ADailyGameThatEndedWithoutItsResultIsRecordedAtTheNextStart) {
  using Game::Level::LevelLoader;
  // The level opened here is from another pack, so the daily games below must be found by their
  // files, not by being played.
  GameHarness game("normal1", 1);
  const std::string day1 = LevelLoader::Load(LevelPackId::Daily5, 1).Solution;
  // Picks words that differ from the day's solution, so that the planted games are lost or open as
  // intended.
  const std::string wrong5 = day1 == "HOUSE" ? "MOUSE" : "HOUSE";
  const std::string wrong6 =
      LevelLoader::Load(LevelPackId::Daily6Pro, 3).Solution == "PLANET" ? "CASTLE" : "PLANET";
  // Makes the inside of a JSON array: the first word gets only its quotes, later ones a comma
  // before them, so HOUSE and MOUSE become "HOUSE","MOUSE".
  const auto words = [](std::vector<std::string> list) {
    std::string json;
    for (const auto& w : list) json += (json.empty() ? "\"" : ",\"") + w + "\"";
    return json;
  };
  struct Case {
    const char* name;
    std::string file;
    std::string savedGame;
    std::string resultsBefore;
    std::string resultsAfter;  // once the next start opened
  };
  // A saved game counts as ended when its last word is the solution or its rows are full. The win
  // has two words and becomes f,2; the loss has four wrong ones and becomes l,4. An open game, one
  // already recorded and one with a six-letter word in a five-letter pack leave the results as
  // they were.
  const Case cases[] = {
      {"a win", "gamesave-daily5.json", R"({"level":1,"words":[)" + words({wrong5, day1}) + "]}",
       "normal1,1,f,2", "normal1,1,f,2;daily5,1,f,2"},
      {"a loss", "gamesave-daily6-pro.json",
       R"({"level":3,"words":[)" + words({wrong6, wrong6, wrong6, wrong6}) + "]}", "normal1,1,f,2",
       "normal1,1,f,2;daily6-pro,3,l,4"},
      {"the older daily file", "gamesave-daily.json", R"({"level":1,"words":[)" + words({day1}) + "]}",
       "normal1,1,f,2", "normal1,1,f,2;daily5,1,f,1"},
      {"a game still open", "gamesave-daily5.json", R"({"level":1,"words":[)" + words({wrong5}) + "]}",
       "normal1,1,f,2", "normal1,1,f,2"},
      {"a game recorded already", "gamesave-daily5.json", R"({"level":1,"words":[)" + words({day1}) + "]}",
       "daily5,1,f,1", "daily5,1,f,1"},
      {"words that do not fit", "gamesave-daily5.json", R"({"level":1,"words":[")" + day1 + "S\"]}",
       "normal1,1,f,2", "normal1,1,f,2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the files of the case before, or its ended game would be recorded again in this one.
    for (const char* name : {"gamesave-daily5.json", "gamesave-daily.json", "gamesave-daily6-pro.json"})
      ASSERT_TRUE(DataFolder::Remove(name));
    ASSERT_TRUE(DataFolder::WriteText("results.txt", c.resultsBefore));
    ASSERT_TRUE(DataFolder::WriteText(c.file, c.savedGame));
    game.Restart("normal1", 1);
    EXPECT_EQ(Read("results.txt"), c.resultsAfter);
    EXPECT_EQ(Read(c.file), c.savedGame) << "the saved game stays as it was";
  }

  // A later day's first guess takes the file over; the win is kept.
  ASSERT_TRUE(DataFolder::Remove("gamesave-daily5.json"));
  ASSERT_TRUE(DataFolder::WriteText("results.txt", "normal1,1,f,2"));
  ASSERT_TRUE(
      DataFolder::WriteText("gamesave-daily5.json", R"({"level":1,"words":[)" + words({day1}) + "]}"));
  // Opening day 2 records the win of day 1 from the file, before the guess for day 2 replaces its
  // contents. That is why both days appear in the results, in this order.
  game.Restart("daily5", 2);
  game.Guess(game.Board().solution);
  EXPECT_EQ(Read("results.txt"), "normal1,1,f,2;daily5,1,f,1;daily5,2,f,1");
}

TEST(GameController, OlderDailySaveIsReadAndLeftInPlace) {
  GameHarness game("daily5", 4);
  // Only the file under the older name exists, so the restart has to fall back to it. The next
  // guess writes both words under the pack's own name.
  ASSERT_TRUE(DataFolder::WriteText("gamesave-daily.json", R"({"level":4,"words":["CRANE"]})"));
  game.Restart("daily5", 4);
  EXPECT_EQ(game.RowLetters(0), "CRANE");
  EXPECT_EQ(game.Board().tries, 1);
  game.Guess("HOUSE");
  EXPECT_EQ(Read("gamesave-daily5.json"), R"({"level":4,"words":["CRANE","HOUSE"]})");
  EXPECT_EQ(Read("gamesave-daily.json"), R"({"level":4,"words":["CRANE"]})");
}

TEST(GameController, AFailedSaveDoesNotStopTheGame) {
  GameHarness game("normal1", 1);
  // Returning false makes each write fail before the file is replaced. The hook is set after the
  // harness has started, so only the guesses meet it.
  DataFolder::SetBeforeReplaceHook([](const std::filesystem::path&) { return false; });
  game.Guess("CRANE");
  EXPECT_EQ(game.Board().currentRow, 1);
  game.Guess("VALID");
  EXPECT_TRUE(game.Board().IsSolved());
  // The hook is static and would outlive this test, making the saves of later tests fail.
  DataFolder::SetBeforeReplaceHook({});
}
