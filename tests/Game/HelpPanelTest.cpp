/*
 * Drives the help pages inside a running game and checks when they open by themselves, on which
 * page, and how keys and taps move through them. The panel blocks the board while it is open, so
 * several tests also look at the board to see that no key reached it. The HelpCell test stands
 * apart: it asks a single cell for the status of single pixels.
 */
#include <gtest/gtest.h>

#include "Platform/Io/DataFolder.h"
#include "Platform/Widgets/Label.h"
#include "Platform/Widgets/UiRect.h"
#include "Scripts/Engine/GameEngine.h"
#include "Scripts/Game/BottomBar.h"
#include "Scripts/Game/HelpPanel/HelpCell.h"
#include "Scripts/Game/HelpPanel/HelpPanel.h"
#include "Support/GameHarness.h"

using Game::HelpPanel::HelpPanel;
using Game::Pixels::PixelStatus;
using Platform::Key;
using TestSupport::GameHarness;

namespace {

// Looks the panel up again on each call, so no reference is kept across a restart. The result is
// dereferenced unchecked, so a game has to be running.
HelpPanel& Help() { return *Platform::Object::FindComponent<HelpPanel>("HelpPanel"); }
bool CloseShown() { return Help().closeButton->ActiveSelf(); }

// A run that may open the help by itself, on a data folder that holds these
// results from earlier runs.
struct HelpRun {
  GameHarness game;
  HelpRun(const std::string& pack, const std::string& results)
      : game(pack, 1, TestSupport::HarnessScreen(), true) {
    // The results are written after the first start and the game is then started again, so the run
    // under test begins with them in place. With no results the first start is already that run.
    if (!results.empty()) {
      Platform::Io::DataFolder::WriteText("results.txt", results);
      game.Restart(pack, 1);
    }
    game.Frames(45);  // the screen is ready half a second after the start
  }
};

}  // namespace

TEST(HelpPanel, AFirstGameOpensThePagesFromTheFirstWithoutAWayOut) {
  HelpRun run("normal1", "");
  GameHarness& game = run.game;
  ASSERT_TRUE(Help().IsShown());
  EXPECT_EQ(Help().CurrentPage(), 1);
  EXPECT_FALSE(CloseShown());
  EXPECT_TRUE(Engine::GameEngine::Get()->shownHelp);
  game.PressKeys({Key::A});
  EXPECT_EQ(game.RowLetters(0), "_____") << "the board waits";

  game.PressKeys({Key::Right});
  EXPECT_EQ(Help().CurrentPage(), 2);
  EXPECT_TRUE(CloseShown());
  game.PressKeys({Key::Left});
  game.PressKeys({Key::Left});  // nothing before the first page
  EXPECT_EQ(Help().CurrentPage(), 1);
  EXPECT_FALSE(CloseShown());

  const int pages = static_cast<int>(Help().pages.size());
  ASSERT_GE(pages, 5);
  // One press fewer than there are pages: with 5 pages, four Returns lead from page 1 to page 5,
  // and the panel is still open.
  for (int i = 1; i < pages; ++i) {
    EXPECT_EQ(Help().nextLabel->text, "NEXT");
    game.PressKeys({Key::Return});
  }
  EXPECT_EQ(Help().CurrentPage(), pages);
  EXPECT_TRUE(Help().IsShown());
  EXPECT_EQ(Help().nextLabel->text, "DONE") << "the last page's button says what it does";
  game.PressKeys({Key::Return});  // on the last page Return closes it
  EXPECT_FALSE(Help().IsShown());
  EXPECT_FALSE(game.Board().blocked);
  EXPECT_EQ(game.RowLetters(0), "_____") << "the closing Return is not the board's";
  game.PressKeys({Key::A});
  EXPECT_EQ(game.RowLetters(0), "A____");

  game.Controller().SceneIsReady();  // nothing opens it by itself twice a run
  EXPECT_FALSE(Help().IsShown());
}

TEST(HelpPanel, PlusAndProPuzzlesShowTheirPagesToAPlayerWhoFinishedLevels) {
  struct Case {
    const char* pack;
    const char* results;
    int page;  // 0: no help
  };
  // A win at a stronger mode counts for the weaker one, not the other way round: after a
  // daily5-plus win daily6-pro still opens its page, while after a daily5-pro win daily6-plus
  // opens nothing.
  const Case cases[] = {
      {"daily5-plus", "normal1,1,f,3", HelpPanel::PlusAndProPage},
      {"daily6-pro", "normal1,1,f,3;daily5-plus,2,f,4", HelpPanel::PlusAndProPage},
      {"daily6-plus", "normal1,1,f,3;daily5-pro,2,f,4", 0},  // a Pro win covers Plus
      {"daily5-pro", "daily6-pro,2,f,4", 0},
      {"normal2", "normal1,1,f,3", 0},
      {"daily5", "normal1,1,l,5", 1},  // lost levels teach nothing: still a new player
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pack) + " after " + c.results);
    HelpRun run(c.pack, c.results);
    EXPECT_EQ(Help().IsShown(), c.page != 0);
    if (c.page == 0) continue;
    EXPECT_EQ(Help().CurrentPage(), c.page);
    EXPECT_EQ(CloseShown(), c.page > 1);
    // Called directly rather than by a tap, so it also closes page 1, where the button is hidden.
    Help().OnCloseClick();
    EXPECT_FALSE(run.game.Board().blocked);
  }
}

TEST(HelpPanel, TheBarsHelpButtonOpensTheFirstPageAnyTime) {
  GameHarness game("practice", 2);
  const std::string solution = game.Board().solution;
  // Five wrong guesses use up the five tries, which ends the level and brings up the bar. Should
  // one of the words be the solution, STONE takes its place; it is not in the list, so it cannot
  // be the solution as well.
  for (const char* w : {"CRANE", "PLANT", "HOUSE", "BRICK", "LIGHT"}) game.Guess(w == solution ? "STONE" : w);
  game.Frames(40);
  auto* bar = Platform::Object::FindComponent<Game::BottomBar>("BottomBar");
  ASSERT_TRUE(bar->helpButton->ActiveSelf());
  bar->OnHelpClick();
  EXPECT_TRUE(Help().IsShown());
  EXPECT_EQ(Help().CurrentPage(), 1);
  game.PressKeys({Key::Return});  // the help's, not the bar's retry
  EXPECT_EQ(Help().CurrentPage(), 2);
  EXPECT_TRUE(bar->GetObject().ActiveSelf());

  // The same pages by taps, once the panel has slid into place.
  game.Frames(40);
  const auto tap = [&game](const char* name) {
    game.TapScreen(
        Platform::Object::Find(name)->GetComponent<Platform::Widgets::UiRect>()->GetWorldRect().center());
  };
  tap("HelpPrevButton");
  EXPECT_EQ(Help().CurrentPage(), 1);
  tap("HelpNextButton");
  EXPECT_EQ(Help().CurrentPage(), 2);
  tap("HelpCloseButton");
  EXPECT_FALSE(Help().IsShown());
  EXPECT_EQ(game.Board().tries, 5) << "the bar's retry was not pressed";
}

TEST(HelpCell, PaintsEachStatusByTheGamesRevealRule) {
  GameHarness game("normal1", 1);
  auto& cell =
      game.Runtime().GetScene("Game")->CreateObject("Probe").AddComponent<Game::HelpPanel::HelpCell>();
  game.Frames(1);
  cell.letter = "E";
  EXPECT_EQ(cell.StatusOf(0, 0), PixelStatus::Normal) << "not checked yet";
  cell.solution = "F";
  cell.row = 3;  // Normal: lines 0 to 3 uncovered
  EXPECT_EQ(cell.StatusOf(0, 0), PixelStatus::Matched);
  // The second argument is the line: 3 is the last one uncovered, and 6 in the next check lies
  // below it, so it is Unknown.
  EXPECT_EQ(cell.StatusOf(3, 3), PixelStatus::Unmatched);
  EXPECT_EQ(cell.StatusOf(0, 6), PixelStatus::Unknown);
  cell.revealMode = Game::Level::RevealMode::Pro;
  cell.revealDirection = Game::Level::RevealDirection::Bottom;
  cell.row = 0;  // only the bottom line
  EXPECT_EQ(cell.StatusOf(1, 6), PixelStatus::Unmatched);
  EXPECT_EQ(cell.StatusOf(0, 0), PixelStatus::Unknown);
  cell.solution = "E";
  EXPECT_EQ(cell.StatusOf(0, 0), PixelStatus::Solved);
}

TEST(HelpPanel, EscapeClosesItWhereThePageHasACloseButton) {
  HelpRun run("normal1", "");
  GameHarness& game = run.game;
  ASSERT_TRUE(Help().IsShown());
  game.PressKeys({Key::Escape});
  EXPECT_TRUE(Help().IsShown()) << "the first page has no way out";
  EXPECT_EQ(game.Runtime().GetScene("MainMenu"), nullptr) << "nor does Escape leave the level under it";
  game.PressKeys({Key::Right});
  game.PressKeys({Key::Escape});
  EXPECT_FALSE(Help().IsShown());
  EXPECT_FALSE(game.Board().blocked);
  // Gives a scene change time to happen, so a menu opened late by the same Escape would still be
  // noticed.
  game.Frames(30);
  EXPECT_EQ(game.Runtime().GetScene("MainMenu"), nullptr) << "the Escape that closed it was the help's";
}
