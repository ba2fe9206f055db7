// The three scenes of the running game: start-up, main menu and game.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <SDL.h>

#include "Platform/Frame/FrameDrawer.h"
#include "Platform/Frame/ScreenTree.h"
#include "Platform/Headless/OffscreenTarget.h"
#include "Platform/Io/Settings.h"
#include "Scripts/Engine/GameEngine.h"
#include "Scripts/MainMenu/MainMenuController.h"
#include "tests/Support/GameHarness.h"

namespace {

using Game::Level::LevelPackId;
using Game::Results::Result;
using Game::Results::ResultState;
using TestSupport::GameHarness;

// Gives the whole file as text, or an empty string if it can't be opened.
std::string StoredSettings(const std::filesystem::path& folder) {
  std::ifstream in(folder / "settings.json");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Loaded(const char* scene) { return Platform::Runtime::Current().IsSceneLoaded(scene); }

TEST(AppScenes, EveryStartIsCountedBeforeAnySceneIsShown) {
  GameHarness game{GameHarness::OnMainMenu{}};
  // "int_s": no advert shown yet in this run.
  EXPECT_EQ(StoredSettings(game.DataPath()), R"({"int_s":0,"times_run":1})");
  game.Boot();
  // Counted and on disk with the start-up scene, before the first frame.
  EXPECT_FALSE(Loaded("MainMenu"));
  EXPECT_EQ(StoredSettings(game.DataPath()), R"({"int_s":0,"times_run":2})");
  // The third start: one for the harness, one for Boot and this one.
  game.Restart("normal1", 1);
  EXPECT_EQ(Platform::Io::Settings::GetInt("times_run"), 3);
}

TEST(AppScenes, APackButtonOpensItsNextLevelWithTheMenuLeavingAsTheGameComes) {
  GameHarness game{GameHarness::OnMainMenu{}};
  EXPECT_FALSE(Loaded("Game"));
  // Level 1 is finished and level 2 is lost. Both count as ended, so the pack goes on at level 3,
  // whose result was merely started.
  for (int level = 1; level <= 2; ++level) {
    game.Results().Add(
        Result(LevelPackId::Normal2, level, level == 1 ? ResultState::Finished : ResultState::Lost, 3));
  }
  game.Results().Add(Result(LevelPackId::Normal2, 3, ResultState::Started, 1));  // not ended

  game.PressPack("normal2");
  // Gathered while the frames run, because the overlap is over by the time RunUntil returns.
  bool overlapped = false;
  ASSERT_TRUE(game.RunUntil([&] {
    overlapped |= Loaded("Game") && Loaded("MainMenu");
    return GameHarness::GameScreenReady() && !game.Scenes().IsBlocked();
  }));
  EXPECT_TRUE(overlapped);
  EXPECT_FALSE(Loaded("MainMenu"));
  EXPECT_EQ(game.Controller().GetLevelPackId(), LevelPackId::Normal2);
  EXPECT_EQ(game.Controller().GetLevelNumber(), 3);
  EXPECT_EQ(game.Board().columns, 5);

  game.Controller().ExitToMainMenu();
  ASSERT_TRUE(game.RunUntil(GameHarness::MainMenuReady));
  EXPECT_FALSE(Loaded("Game"));
  // The menu is told which pack the player came back from.
  EXPECT_EQ(MainMenu::MainMenuController::Get()->GetReturnFromLevelPackId(), LevelPackId::Normal2);
}

// The colour drawn at a point of the screen given from the top-left corner.
uint32_t PixelAt(Platform::Runtime& runtime, Platform::Vec2 fromTopLeft) {
  const Platform::Screen& screen = runtime.GetScreen();
  // Draws the current state afresh into a target as large as the screen, so a point of the screen
  // is the same point in the picture.
  Platform::Headless::OffscreenTarget target(screen.width, screen.height);
  Platform::Frame::DrawFrame(runtime, target.Renderer());
  const SDL_Rect one{static_cast<int>(fromTopLeft.x), static_cast<int>(fromTopLeft.y), 1, 1};
  uint32_t pixel = 0;
  // This format takes four bytes a pixel, hence the pitch of 4 for a single one. The top byte
  // carries no colour and is masked off below.
  SDL_RenderReadPixels(target.Renderer().Get(), &one, SDL_PIXELFORMAT_RGB888, &pixel, 4);
  return pixel & 0xFFFFFF;
}

TEST(AppScenes, WhileTheScenesOverlapTheGameScreenIsSeenComingIn) {
  GameHarness game{GameHarness::OnMainMenu{}};
  game.PressPack("normal1");
  // Until the menu is gone, the keys that slide in must be seen, not hidden
  // under anything the menu draws.
  int seen = 0;
  // The condition doubles as a probe: it checks a pixel on the frames where it can and ends the
  // run when the menu is unloaded.
  ASSERT_TRUE(game.RunUntil([&] {
    if (!Loaded("MainMenu")) return true;
    const auto key = Platform::Frame::ScreenTree::FindPressable(game.Runtime(), "KeyDEL");
    // The key is probed once it lies wholly within the 1080 wide screen; before that the point
    // could fall outside the picture.
    if (key && key->rect->x > 0 && key->rect->xMax() < 1080) {
      // A corner of the key's face, off its icon.
      const Platform::Vec2 corner{key->rect->x + 0.2f * key->rect->width,
                                  key->rect->y + 0.1f * key->rect->height};
      EXPECT_EQ(PixelAt(game.Runtime(), corner), 0x2B303Au) << "the key's face, not the screen's background";
      ++seen;
    }
    return false;
  }));
  // Without this the test would pass even if the key had never come into view beside the menu.
  EXPECT_GT(seen, 0);
}

TEST(AppScenes, ABurstOfStartRequestsInOneFrameEndsInExactlyOneSwitch) {
  GameHarness game{GameHarness::OnMainMenu{}};
  game.ShowPanelOf("practice");
  Engine::GameEngine& engine = *Engine::GameEngine::Get();
  // The first request wins. The two calls after it and the tap on the pack button come while the
  // switch is under way and are dropped, so Hard1 level 4 is what opens.
  engine.StartGame(LevelPackId::Hard1, 4);
  engine.StartGame(LevelPackId::Daily6, 1);
  engine.OpenMainMenu();
  game.Press("practice");  // the tap lands in the next frame, mid-switch
  int gameScenes = 0;
  ASSERT_TRUE(game.RunUntil([&] {
    int now = 0;
    // Counts the loaded scenes named Game on each poll and keeps the highest number, so a second
    // copy is noticed even if it is gone again at the end.
    for (const Platform::Scene* scene : game.Runtime().LoadedScenes()) now += scene->GetName() == "Game";
    gameScenes = std::max(gameScenes, now);
    return GameHarness::GameScreenReady() && !game.Scenes().IsBlocked();
  }));
  EXPECT_EQ(gameScenes, 1);
  EXPECT_EQ(game.Controller().GetLevelPackId(), LevelPackId::Hard1);
  EXPECT_EQ(game.Controller().GetLevelNumber(), 4);
  // Gives a request that had been queued rather than dropped time to show itself.
  game.Frames(60);
  EXPECT_EQ(game.Controller().GetLevelPackId(), LevelPackId::Hard1) << "a dropped request ran later";
}

TEST(AppScenes, StartOpensTheGameWithTheStartupSceneAndLeavingItGoesToTheMenu) {
  // Given a pack and a level, the harness starts straight in the game, and the menu is not loaded
  // on the way.
  GameHarness game("hard2", 7);
  EXPECT_FALSE(Loaded("MainMenu"));
  EXPECT_EQ(game.Scenes().CurrentScene(), Engine::Scenes::SceneName::Game);
  EXPECT_EQ(game.Controller().GetLevelNumber(), 7);
  game.Controller().ExitToMainMenu();
  ASSERT_TRUE(game.RunUntil(GameHarness::MainMenuReady));
  EXPECT_EQ(MainMenu::MainMenuController::Get()->GetReturnFromLevelPackId(), LevelPackId::Hard2);
  game.Frames(60);  // the levels panel, where the player came from, slides in
  // Level 7 was left without a result, so the pack button opens level 1 and not the level last
  // seen.
  game.Press("hard2");
  ASSERT_TRUE(game.RunUntil(GameHarness::GameScreenReady));
  EXPECT_EQ(game.Controller().GetLevelNumber(), 1) << "no level of hard2 has ended";
}

TEST(AppScenes, NextPuzzleAfterThePacksLastLevelReturnsToTheMenu) {
  GameHarness game("practice", 5);
  // Level 5 is the last of this pack, so there is no next puzzle to open and the player lands in
  // the menu.
  game.Controller().NextPuzzle();
  ASSERT_TRUE(game.RunUntil(GameHarness::MainMenuReady));
  EXPECT_EQ(MainMenu::MainMenuController::Get()->GetReturnFromLevelPackId(), LevelPackId::Practice);
}

}  // namespace
