/*
 * Plays whole runs of the game with adverts switched on and checks when an interstitial may come,
 * what it covers and what it leaves for the next run. Each test seeds the data folder with earlier
 * starts and results, launches a run on it and steps fixed-length frames until a condition holds.
 * GameWithAdverts brings such a run to the point where an advert is loaded, so a test only has to
 * trigger it, wait for the service to show it and close it. Settings on disk outlive a run, and
 * through them one run's int_s reaches the next.
 */
#include "Scripts/Engine/Ad/InterstitialAdDisplayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Engine/Ad/AdvertsRun.h"
#include "Platform/Io/Settings.h"
#include "Platform/Sdl/AudioSource.h"
#include "Platform/Widgets/Label.h"
#include "Platform/Widgets/UiRect.h"
#include "Scenes/AdvertsScene.h"
#include "Scenes/GameScene.h"
#include "Scenes/MainMenuScene.h"
#include "Scripts/Engine/Ad/InterstitialBackground.h"
#include "Scripts/Engine/AudioController.h"
#include "Scripts/Game/Board/Board.h"
#include "Scripts/Game/Board/Cell.h"
#include "Scripts/Game/GameController.h"
#include "Scripts/Game/Keyboard/Keyboard.h"
#include "Scripts/Game/SceneController.h"
#include "Scripts/Game/TopHeader.h"

namespace Engine::Ad {
namespace {

using TestSupport::AdvertsRun;

// Every sound's volume together: 0 when the game is silent.
float SoundVolumes() {
  float sum = 0;
  for (const auto& [name, source] : Engine::AudioController::Get()->GetSources())
    sum += source.source->volume;
  // As long as no volume is negative, the sum is 0 only when each source is at 0.
  return sum;
}

class InterstitialAdDisplayerTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so the runs inside one test share this folder,
  // and it is destroyed only after the runs local to the test body.
  TestSupport::ScopedDataFolder folder;
};

TEST_F(InterstitialAdDisplayerTest, AdvertsBeginOnceThePlayerHasPlayedEnoughForThisRun) {
  struct Case {
    int run;
    int endedGames;
    bool enough;
  };
  // The pairs sit on both sides of each threshold: 11 ended games in the first run, 6 in the
  // second, 4 in the third. The ninth run shows that 4 is still enough later on.
  const Case cases[] = {
      {1, 10, false}, {1, 11, true}, {2, 5, false}, {2, 6, true}, {3, 3, false}, {3, 4, true}, {9, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.run) + " run, " + std::to_string(c.endedGames) + " games");
    // One start fewer than the run under test is stored, because the launch counts itself: run 3
    // is seeded with 2. The count and results.txt of the previous case are overwritten.
    AdvertsRun::Seed(folder, c.run - 1, c.endedGames);
    AdvertsRun run({"--ads", "ok"});
    // 200 frames are about 3.3 seconds of game time, within which an allowed run must have asked
    // for an advert.
    run.Frames(200);
    EXPECT_EQ(run.Displayer().EnoughPlaying(), c.enough);
    EXPECT_EQ(run.Service().LoadRequests() > 0, c.enough);
  }
}

// A third run with enough ended games, on level 9 of the first Normal pack.
struct GameWithAdverts {
  AdvertsRun run;

  // Opens on the level, or on the main menu.
  explicit GameWithAdverts(const TestSupport::ScopedDataFolder& folder, bool inGame = true)
      : run(Args(folder, inGame)) {
    // Scene() is null until the game scene exists, so it is tested before use. Failures throw
    // because the ASSERT macros return from the function and cannot be used in a constructor.
    if (inGame && !run.RunUntil([&] { return Scene() && Scene()->IsSceneReady(); }))
      throw std::runtime_error("The game scene did not open");
    // The tests trigger an advert straight away and expect to see it, so one must be loaded before
    // the constructor returns.
    if (!run.RunUntil([&] { return run.Provider().InterstitialAdIsLoaded(); }))
      throw std::runtime_error("No advert was loaded");
  }
  // Called from the initialiser of run, so the folder is seeded before the launch reads it. Two
  // earlier starts make this the third run; levels 1 to 8 are finished, which is above the 4 games
  // needed and leaves level 9 as the next.
  static std::vector<std::string> Args(const TestSupport::ScopedDataFolder& folder, bool inGame) {
    AdvertsRun::Seed(folder, 2, 8);
    if (!inGame) return {"--ads", "ok"};
    return {"--ads", "ok", "--start", "normal1", "9"};
  }
  Game::SceneController* Scene() { return Game::SceneController::Get(); }
  Game::GameController& Controller() { return *Game::GameController::Get(); }
  // Reads the first row of the board, with "_" for a cell that has no letter, so a lone B reads
  // "B____".
  std::string Letters() {
    std::string letters;
    for (Game::Board::Cell* cell : Game::Board::Board::Get()->GetCellsAtRow(0))
      letters += cell->letter.value_or("_");
    return letters;
  }
  // Waits for the close button to appear, then taps its centre. A failed ASSERT leaves only this
  // helper; the calling test carries on with its own checks.
  void CloseAdvert() {
    ASSERT_TRUE(run.RunUntil([&] { return run.Service().CloseButtonShown(); }));
    const auto* button =
        run.Service().Overlay()->FindChild("AdvertClose")->GetComponent<Platform::Widgets::UiRect>();
    const Platform::Rect r = button->GetWorldRect();
    run.Tap({r.x + r.width / 2, r.y + r.height / 2});
  }
};

TEST_F(InterstitialAdDisplayerTest, AnAdvertAtEachMomentCoversTheGameUntilItIsClosed) {
  struct Case {
    const char* place;
    bool inGame;
    std::function<void(GameWithAdverts&)> trigger;
    // What the player sees only once the advert has gone.
    std::function<bool(GameWithAdverts&)> after;
  };
  const Case cases[] = {
      {"next_puzzle", true, [](GameWithAdverts& g) { g.Controller().NextPuzzle(); },
       [](GameWithAdverts& g) { return g.Controller().topHeader->label3->text == "10 / 50"; }},
      {"menu", true, [](GameWithAdverts& g) { g.Controller().ExitToMainMenu(); },
       [](GameWithAdverts& g) { return !g.run.Runtime().IsSceneLoaded(::Scenes::kGameScene); }},
      {"start", false,
       [](GameWithAdverts& g) {
         g.run.Engine().StartGame(Game::Level::LevelPackId::Normal1, 9);
         // The predicate below dereferences Scene(), so the trigger waits until the scene's
         // controller exists.
         g.run.RunUntil([&] { return g.Scene() != nullptr; });
       },
       [](GameWithAdverts& g) { return g.Scene()->IsSceneReady(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    // Clears what the previous case stored, int_s included. It must be saved too, because seeding
    // and launching reload the settings from disk.
    Platform::Io::Settings::DeleteAll();
    Platform::Io::Settings::Save();
    GameWithAdverts game(folder, c.inGame);
    // The default of -1 tells a stored 0 from a missing key: the run resets the flag as it starts.
    EXPECT_EQ(Platform::Io::Settings::GetInt("int_s", -1), 0);
    c.trigger(game);
    ASSERT_TRUE(game.run.RunUntil([&] { return game.run.Service().Showing() != nullptr; }, 200));
    EXPECT_TRUE(game.run.Displayer().Showing);
    EXPECT_TRUE(game.run.Engine().GamePlayBlocked);
    EXPECT_EQ(SoundVolumes(), 0);
    EXPECT_EQ(Platform::Io::Settings::GetInt("int_s"), 1);
    // One more second under the advert, in which the move to the next screen must stay held back.
    game.run.Frames(60);
    EXPECT_FALSE(c.after(game));

    game.CloseAdvert();
    ASSERT_TRUE(game.run.RunUntil([&] { return c.after(game); }, 300));
    EXPECT_FALSE(game.run.Displayer().Showing);
    EXPECT_FALSE(game.run.Engine().GamePlayBlocked);
    EXPECT_GT(SoundVolumes(), 0);
    // Showing an advert starts the wait for the next one anew, counted both in levels and in time.
    EXPECT_EQ(game.run.Displayer().LevelsToAd(), 3);
    EXPECT_GT(game.run.Displayer().TimeToAd(), 100);
    EXPECT_TRUE(game.run.Displayer().ShownInThisSession());
    // The next one waits for its time and levels: nothing is loaded meanwhile.
    game.run.Frames(120);
    EXPECT_FALSE(game.run.Displayer().ShouldBeShown());
    EXPECT_EQ(game.run.Service().AdvertsServed(), 1);
  }
}

TEST_F(InterstitialAdDisplayerTest, BehindTheClosedExitAdvertNothingOfTheGameStaysOnScreen) {
  GameWithAdverts game(folder);
  game.Controller().ExitToMainMenu();
  ASSERT_TRUE(game.run.RunUntil([&] { return game.run.Service().Showing() != nullptr; }, 200));
  // The six-letter Pro pack has four tries, as its catalogue row says.
  const Platform::Object* pitch = game.run.Service().Overlay()->FindChild("Pitch");
  ASSERT_NE(pitch, nullptr);
  EXPECT_EQ(pitch->GetComponent<Platform::Widgets::Label>()->text, ::Scenes::HouseAdvertPitch());
  // rfind from position 0 can match only at the start, so this checks the prefix and leaves the
  // rest of the pitch free.
  EXPECT_EQ(::Scenes::HouseAdvertPitch().rfind("Six letters, four tries, ", 0), 0u);
  // Closed with the keyboard: Tab brings the focus to its Close, Return presses it.
  ASSERT_TRUE(game.run.RunUntil([&] { return game.run.Service().CloseButtonShown(); }));
  game.run.Frames(2);
  // Each key goes down in one step and up in the next, with BeginFrame before each feed so that
  // the two events belong to separate frames.
  for (const Platform::Key key : {Platform::Key::Tab, Platform::Key::Return}) {
    Platform::Input& input = game.run.Runtime().GetInput();
    input.BeginFrame();
    input.FeedKeyDown(key);
    game.run.Runtime().Step(1.0 / 60, game.run.Now() + 1.0 / 60);
    input.BeginFrame();
    input.FeedKeyUp(key);
    game.run.Runtime().Step(1.0 / 60, game.run.Now() + 1.0 / 60);
  }
  ASSERT_TRUE(game.run.RunUntil([&] { return !game.run.Displayer().Showing; }, 300));
  // While the menu loads, the game scene is still there but shows nothing.
  while (game.run.Runtime().IsSceneLoaded(::Scenes::kGameScene)) {
    EXPECT_FALSE(Game::Keyboard::Keyboard::Get()->GetObject().ActiveInHierarchy());
    EXPECT_FALSE(Game::Board::Board::Get()->GetObject().ActiveInHierarchy());
    game.run.Frames(1);
  }
}

TEST_F(InterstitialAdDisplayerTest, WhileAnAdvertShowsThePuzzleTakesNoInput) {
  GameWithAdverts game(folder);
  game.Controller().NextPuzzle();
  ASSERT_TRUE(game.run.RunUntil([&] { return game.run.Service().Showing() != nullptr; }));
  game.Controller().NextPuzzle();  // a second tap while the advert comes: one next puzzle
  game.Controller().RestartPuzzle();
  game.run.Tap({540, 400});  // where the keyboard lies
  game.run.Runtime().GetInput().BeginFrame();
  game.run.Runtime().GetInput().FeedKeyDown(Platform::Key::B);
  game.run.Frames(2);
  // Neither the tap on the keyboard nor the B key reached the puzzle.
  EXPECT_EQ(game.Letters(), "_____");
  game.CloseAdvert();
  ASSERT_TRUE(
      game.run.RunUntil([&] { return game.Scene()->IsSceneReady() && !game.run.Displayer().Showing; }));
  game.run.Frames(1);
  // Level 9 plus one is 10; had the second NextPuzzle counted, this would read 11.
  EXPECT_EQ(game.Controller().topHeader->label3->text, "10 / 50");
  // The same key works once the advert is gone, so the empty row above was due to the block and
  // not to the key.
  game.run.Runtime().GetInput().BeginFrame();
  game.run.Runtime().GetInput().FeedKeyDown(Platform::Key::B);
  game.run.Runtime().Step(1.0 / 60, game.run.Now() + 1.0 / 60);
  EXPECT_EQ(game.Letters(), "B____");
}

// Follows int_s through three runs: the first sets it to 1 by showing an advert, the second reads
// that 1 and resets it to 0, and the third reads the 0. The inner scopes end each run before the
// next one launches.
TEST_F(InterstitialAdDisplayerTest, TheShownFlagTellsTheNextRunWhetherThisOneShowedAnAdvert) {
  {
    GameWithAdverts game(folder);
    EXPECT_FALSE(game.run.Displayer().ShownInPreviousSession());
    game.Controller().NextPuzzle();
    ASSERT_TRUE(game.run.RunUntil([&] { return game.run.Service().Showing() != nullptr; }));
    // The run ends with the advert on screen.
  }
  {
    AdvertsRun run({"--ads", "ok"});
    run.Frames(2);
    EXPECT_TRUE(run.Displayer().ShownInPreviousSession());
    EXPECT_EQ(Platform::Io::Settings::GetInt("int_s", -1), 0);
  }
  AdvertsRun run({"--ads", "ok"});
  run.Frames(2);
  EXPECT_FALSE(run.Displayer().ShownInPreviousSession());
}

}  // namespace
}  // namespace Engine::Ad
