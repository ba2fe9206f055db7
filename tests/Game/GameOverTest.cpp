/*
 * Plays levels to their end and checks what the player is offered next: the statistics panel, the
 * bottom bar, or the board left as it was. Play brings about the win or loss, Settle lets the
 * slides finish, and the short helpers then read the visible buttons as a string of letters. Other
 * tests repeat taps during a slide, when a second one must have no effect, and compare taps with
 * keys. The last test follows the keyboard focus from the board to the header and back. Each
 * harness starts its own game, so components are looked up again on every use.
 */
#include <gtest/gtest.h>

#include "Platform/Io/DataFolder.h"
#include "Platform/Sdl/Audio.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/Canvas.h"
#include "Platform/Widgets/Image.h"
#include "Platform/Widgets/Label.h"
#include "Platform/Widgets/UiRect.h"
#include "Scripts/Engine/GameEngine.h"
#include "Scripts/Engine/Ui/KeyboardFocus.h"
#include "Scripts/Engine/Ui/Notice.h"
#include "Scripts/Game/BottomBar.h"
#include "Scripts/Game/HelpPanel/HelpPanel.h"
#include "Scripts/Game/SceneController.h"
#include "Scripts/Game/Statistics/GuessDistribution.h"
#include "Scripts/Game/Statistics/GuessDistributionRow.h"
#include "Scripts/Game/Statistics/StatisticsPanel.h"
#include "Scripts/Game/Statistics/StatisticsPanelButton.h"
#include "Scripts/Game/TopHeader.h"
#include "Support/GameHarness.h"

using Game::Statistics::StatisticsPanel;
using Platform::Key;
using TestSupport::GameHarness;

namespace {

// These three look the component up by name at each call, so they follow the harness now running.
// They dereference the result at once, so the scene must hold the object.
StatisticsPanel& Panel() { return *Platform::Object::FindComponent<StatisticsPanel>("StatisticsPanel"); }
Game::BottomBar& Bar() { return *Platform::Object::FindComponent<Game::BottomBar>("BottomBar"); }
Game::TopHeader& Header() { return *Platform::Object::FindComponent<Game::TopHeader>("TopHeader"); }

// What the end of a game offers, as the letters of the buttons shown:
// N(ext), R(etry), H(elp), B(ack), S(hare).
std::string PanelButtons() {
  // The letters come in this fixed order, wherever the buttons stand on the screen, so an expected
  // text must be written N, B, S.
  StatisticsPanel& p = Panel();
  std::string shown;
  if (p.nextButton->IsShown()) shown += 'N';
  if (p.backButton->IsShown()) shown += 'B';
  if (p.shareButton->IsShown()) shown += 'S';
  return shown;
}
std::string BarButtons() {
  // The order here is N, R, H, B: a lost practice level reads "RH".
  Game::BottomBar& b = Bar();
  std::string shown;
  if (b.nextPuzzleButton->ActiveSelf()) shown += 'N';
  if (b.retryPuzzleButton->ActiveSelf()) shown += 'R';
  if (b.helpButton->ActiveSelf()) shown += 'H';
  if (b.backButton->ActiveSelf()) shown += 'B';
  return shown;
}

// Plays the level to a win on the second guess, or to a loss.
void Play(GameHarness& game, bool win) {
  // Taken before the first guess, since the list of wrong words depends on the solution's length
  // and must leave the solution out.
  const std::string solution = game.Board().solution;
  const bool six = solution.size() == 6;
  // Six words, so that five wrong guesses remain even if one of them is the solution.
  const std::vector<std::string> wrong =
      six ? std::vector<std::string>{"PLANET", "MOTHER", "SINGER", "CREDIT", "BRIGHT", "GARDEN"}
          : std::vector<std::string>{"CRANE", "PLANT", "HOUSE", "BRICK", "LIGHT", "STONE"};
  int used = 0;
  for (const std::string& w : wrong) {
    // Skipped words do not count as used. If the solution is CRANE, a win is played as PLANT, then
    // CRANE, still on the second guess.
    if (w == solution) continue;
    if (win && used == 1) break;
    game.Guess(w);
    ++used;
    // Stops as soon as the board is lost, which takes fewer guesses in packs with fewer rows.
    if (game.Board().IsLost()) return;
  }
  if (win) game.Guess(solution);
}

// Long enough for the panel to finish sliding in or out; checks made earlier would see it on its
// way.
void Settle(GameHarness& game) { game.Frames(60); }

// Counts the interface clicks in the list of played sounds. Tests call ClearPlayed first, so that
// only the taps that follow are counted.
int UiClicks() {
  int clicks = 0;
  for (const auto& sound : Platform::Sdl::Audio::Played())
    clicks += sound.clip.find("ClickUi") != std::string::npos;
  return clicks;
}

}  // namespace

TEST(GameOver, EachKindOfPackEndsWithItsButtons) {
  struct Case {
    const char* pack;
    int level;
    bool win;
    const char* state;    // the panel's title; empty: the bottom bar instead
    const char* buttons;  // of the panel or the bar
  };
  // Numbered and daily packs end on the panel, practice on the bar. NEXT is left out at the last
  // level, 50 for normal1 and 5 for practice, and daily packs offer sharing instead of a next
  // level. Only a lost practice level offers retry and help.
  const Case cases[] = {
      {"normal1", 1, true, "WIN", "NB"},      {"hard2", 3, false, "LOST", "NB"},
      {"normal1", 50, true, "WIN", "B"},      {"daily5", 17, true, "WIN", "BS"},
      {"daily6-pro", 4, false, "LOST", "BS"}, {"practice", 2, true, "", "N"},
      {"practice", 5, true, "", "B"},         {"practice", 3, false, "", "RH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pack) + " " + std::to_string(c.level));
    GameHarness game(c.pack, c.level);
    Play(game, c.win);
    Settle(game);
    if (*c.state) {
      EXPECT_TRUE(Panel().visible);
      EXPECT_EQ(Panel().labelState->text, c.state);
      EXPECT_EQ(Panel().labelWord->text, game.Board().solution);
      EXPECT_TRUE(Panel().labelWord->GetObject().ActiveSelf());
      EXPECT_EQ(PanelButtons(), c.buttons);
      EXPECT_FALSE(Bar().GetObject().ActiveSelf());
      // The panel grows by one row for each possible number of attempts, so its height depends on
      // the pack.
      EXPECT_EQ(
          Panel().content->sizeDelta.y,
          Panel().heightWithResult +
              Panel().rowHeight * static_cast<float>(Panel().GetStatistics().AttemptsDistribution.size()));
    } else {
      EXPECT_FALSE(Panel().visible);
      EXPECT_TRUE(Bar().GetObject().ActiveSelf());
      // The bar takes the keyboard's place at the end of a level.
      EXPECT_FALSE(game.Keyboard().GetObject().ActiveSelf());
      EXPECT_EQ(BarButtons(), c.buttons);
      // A lost practice level says so, with its word.
      EXPECT_EQ(Bar().lostLabel->GetObject().ActiveSelf(), !c.win);
      if (!c.win) { EXPECT_EQ(Bar().lostLabel->text, "LOST - " + game.Board().solution); }
    }
    EXPECT_FALSE(Header().buttonsDisabled);
  }
}

TEST(GameOver, ClosingThePanelShowsTheBarForNumberedPacksAndKeepsADailyBoard) {
  for (const char* pack : {"normal2", "daily5-plus"}) {
    SCOPED_TRACE(pack);
    GameHarness game(pack, 9);
    Play(game, false);
    Settle(game);
    ASSERT_TRUE(Panel().visible);
    // Drops the clicks of the game just played, so that the two closes below must make exactly
    // one.
    Platform::Sdl::Audio::ClearPlayed();
    Panel().OnClose();
    Panel().OnClose();  // a second tap while it slides out
    Settle(game);
    EXPECT_EQ(UiClicks(), 1);
    EXPECT_FALSE(Panel().visible);
    const bool daily = std::string(pack) == "daily5-plus";
    // Closing leads a numbered pack to the bar, while a daily pack keeps its keyboard in view over
    // a board that stays blocked.
    EXPECT_EQ(Bar().GetObject().ActiveSelf(), !daily);
    EXPECT_EQ(game.Keyboard().GetObject().ActiveSelf(), daily);
    EXPECT_TRUE(game.Board().blocked);
    if (!daily) { EXPECT_EQ(BarButtons(), "N"); }
  }
}

TEST(GameOver, TheStatisticsButtonDuringAGameShowsTheShortLayoutOnce) {
  GameHarness game("normal3", 12);
  // One wrong guess puts the game under way and leaves row 1 as the next to type in.
  game.Guess("CRANE" == game.Board().solution ? "PLANT" : "CRANE");
  Header().buttonsDisabled = true;
  Header().OnStatisticsClick();
  game.Frames(1);
  EXPECT_FALSE(Panel().visible) << "disabled header buttons do nothing";
  Header().buttonsDisabled = false;

  Platform::Sdl::Audio::ClearPlayed();
  Header().OnStatisticsClick();
  game.Frames(5);
  const Platform::Widgets::UiRect& slide = *Panel().GetComponent<Platform::Widgets::UiRect>();
  // Remembers how far the slide has come. Had the second tap started it again, the anchor would
  // fall back below this value instead of passing it.
  const float partWay = slide.anchorMin.y;
  Header().OnStatisticsClick();  // a second tap within half a second
  game.Frames(1);
  EXPECT_GT(slide.anchorMin.y, partWay) << "the slide went on, not from the start again";
  EXPECT_EQ(UiClicks(), 1) << "one click for the one opening";
  Settle(game);
  StatisticsPanel& p = Panel();
  EXPECT_TRUE(p.visible);
  EXPECT_EQ(p.labelState->text, "STATISTICS");
  // The game is not over, so the panel must not give the solution away.
  EXPECT_FALSE(p.labelWord->GetObject().ActiveSelf());
  EXPECT_EQ(PanelButtons(), "");
  // The layout without a result has its own base height, plus five rows for the five attempts of
  // this pack.
  EXPECT_EQ(p.content->sizeDelta.y, p.heightWithoutResult + p.rowHeight * 5);
  EXPECT_EQ(p.guessDistribution->Rows().size(), 5u);
  // The last row keeps clear of the panel's lower edge.
  const Platform::Rect last = p.guessDistribution->Rows()
                                  .back()
                                  ->GetObject()
                                  .GetComponent<Platform::Widgets::UiRect>()
                                  ->GetWorldRect();
  // World rectangles are in scaled units, so the margin of 20 canvas units is multiplied by the
  // canvas scale before comparing.
  EXPECT_GE(last.y - p.content->GetWorldRect().y, 20 * p.content->GetCanvas()->ScaleFactor());

  game.PressKeys({Key::Return});  // nothing to go on to
  EXPECT_TRUE(p.visible);
  p.OnClose();
  Settle(game);
  EXPECT_FALSE(p.visible);
  EXPECT_FALSE(Bar().GetObject().ActiveSelf()) << "the game goes on";
  // The earlier guess holds row 0, so letters typed after the panel has closed land in row 1.
  game.TypeWord("HOUSE", false);
  EXPECT_EQ(game.RowLetters(1), "HOUSE");
}

TEST(GameOver, ReturnTakesTheFirstShownOfNextRetryAndBack) {
  // The panel: next to level 2, as its tap does.
  {
    // Each block has its own harness, which is destroyed at the closing brace before the next one
    // starts.
    GameHarness game("normal1", 1);
    Play(game, true);
    Settle(game);
    game.PressKeys({Key::Return});
    Settle(game);
    EXPECT_EQ(game.Controller().GetLevelNumber(), 2);
    EXPECT_FALSE(Panel().visible);
    EXPECT_FALSE(game.Board().blocked);
    EXPECT_EQ(game.RowLetters(0), "_____");
  }
  // The bar after a lost practice level: retry, the same level anew.
  {
    GameHarness game("practice", 3);
    Play(game, false);
    Settle(game);
    ASSERT_EQ(BarButtons(), "RH");
    game.PressKeys({Key::Return});
    // Retry and next both clear the board; the unchanged level number tells them apart.
    EXPECT_EQ(game.Controller().GetLevelNumber(), 3);
    EXPECT_FALSE(Bar().GetObject().ActiveSelf());
    EXPECT_TRUE(game.Keyboard().GetObject().ActiveSelf());
    EXPECT_EQ(game.Board().tries, 0);
  }
  // The bar after a won practice level: next.
  {
    GameHarness game("practice", 1);
    Play(game, true);
    Settle(game);
    game.PressKeys({Key::Return});
    EXPECT_EQ(game.Controller().GetLevelNumber(), 2);
  }
}

TEST(GameOver, AHandEditedResultBeyondTheRowsStillShowsThePanel) {
  // Attempts of 9 lie beyond the last row and 0 before the first, so neither has a row of its own
  // in the distribution.
  for (const char* line : {"normal1,4,f,9", "normal1,4,l,0", "daily5,4,f,0"}) {
    SCOPED_TRACE(line);
    GameHarness game("normal1", 1);
    ASSERT_TRUE(Platform::Io::DataFolder::WriteText("results.txt", line));
    // The pack is the text up to the first comma: "daily5,4,f,0" gives daily5. The level is 4 in
    // each of these lines, as the restart below expects.
    const std::string pack = std::string(line).substr(0, std::string(line).find(','));
    game.Restart(pack, 4);
    Settle(game);
    EXPECT_TRUE(Panel().visible);
    EXPECT_FALSE(Panel().GetStatistics().AttemptsDistribution.empty());
    const std::string text = Panel().GetShareText();
    // A find result of 0 means that the text begins with this heading.
    EXPECT_EQ(text.find("Tavrenquil 4 - "), 0u);
  }
}

TEST(GameOver, BackFromThePanelClosesItFirstThenOpensTheMenu) {
  GameHarness game("normal2", 5);
  Play(game, true);
  Settle(game);
  ASSERT_TRUE(Panel().visible);
  Panel().OnBack();
  // Two frames are enough for the closing to begin but not to end, which is when the menu must not
  // be there yet.
  game.Frames(2);
  EXPECT_TRUE(Panel().closing);
  EXPECT_EQ(game.Runtime().GetScene("MainMenu"), nullptr) << "the menu waits for the panel";
  EXPECT_TRUE(game.RunUntil([&] { return game.Runtime().GetScene("MainMenu") != nullptr; }, 300));
}

TEST(GameOver, TapsOnTheButtonsGoWhereTheirKeysGo) {
  // Taps the middle of the button on the screen instead of calling its handler, so its place and
  // what lies over it count too. ASSERT_NE leaves only this lambda, and the test goes on after it.
  const auto tap = [](GameHarness& game, const char* name) {
    Platform::Object* button = Platform::Object::Find(name);
    ASSERT_NE(button, nullptr) << name;
    game.TapScreen(button->GetComponent<Platform::Widgets::UiRect>()->GetWorldRect().center());
  };
  {
    GameHarness game("normal1", 1);
    Play(game, true);
    Settle(game);
    tap(game, "NextButton");
    Settle(game);
    EXPECT_EQ(game.Controller().GetLevelNumber(), 2);
    EXPECT_FALSE(Panel().visible);
  }
  {
    GameHarness game("practice", 3);
    Play(game, false);
    Settle(game);
    tap(game, "RetryPuzzleButton");
    EXPECT_EQ(game.Board().tries, 0);
    EXPECT_TRUE(game.Keyboard().GetObject().ActiveSelf());
  }
  {
    // The last practice level: back, by its tap and by Return alike.
    for (const bool byKey : {false, true}) {
      SCOPED_TRACE(byKey);
      GameHarness game("practice", 5);
      Play(game, true);
      Settle(game);
      // Back is the only button left after the last practice level, so Return has nothing ahead of
      // it to choose.
      ASSERT_EQ(BarButtons(), "B");
      if (byKey) {
        game.PressKeys({Key::Return});
      } else {
        tap(game, "BackButton");
      }
      EXPECT_TRUE(game.RunUntil([&] { return game.Runtime().GetScene("MainMenu") != nullptr; }, 300));
    }
  }
}

TEST(GameOver, ReturnUnderTheHelpTurnsItsPageAndLeavesThePanelAlone) {
  // A fresh player opens a daily level lost before: the panel shows at once
  // and the help opens over it.
  GameHarness fresh("normal1", 1, TestSupport::HarnessScreen(), true);
  ASSERT_TRUE(Platform::Io::DataFolder::WriteText("results.txt", "daily5,3,l,5"));
  // The planted loss makes the panel show at the start, with no guess played.
  fresh.Restart("daily5", 3);
  auto* help = Platform::Object::FindComponent<Game::HelpPanel::HelpPanel>("HelpPanel");
  ASSERT_TRUE(help->IsShown());
  ASSERT_TRUE(Panel().visible);
  fresh.PressKeys({Key::Return});
  fresh.Frames(30);
  // One Return turns the help from page 1 to page 2 and goes no further down to the panel's
  // buttons.
  EXPECT_EQ(help->CurrentPage(), 2);
  EXPECT_TRUE(Panel().visible) << "the panel waits under the help";
  EXPECT_FALSE(Panel().closing);
  EXPECT_EQ(fresh.Runtime().GetScene("MainMenu"), nullptr);
}

TEST(GameOver, OneTapOnAButtonMovesOnOnceAndClicks) {
  // NEXT on the panel, tapped again while the panel slides out.
  {
    GameHarness game("normal1", 1);
    Play(game, true);
    Settle(game);
    Platform::Sdl::Audio::ClearPlayed();
    game.Press("NextButton");
    game.Frames(4);
    // The panel is still sliding out after four frames. If this second call counted, the level
    // would be 3 and there would be two clicks.
    Panel().OnNext();
    Settle(game);
    EXPECT_EQ(game.Controller().GetLevelNumber(), 2);
    EXPECT_EQ(Header().label3->text, "2 / 50");
    EXPECT_EQ(UiClicks(), 1);
  }
  // MENU on the panel, twice.
  {
    GameHarness game("normal1", 1);
    Play(game, true);
    Settle(game);
    Platform::Sdl::Audio::ClearPlayed();
    Panel().OnBack();
    game.Frames(2);
    // The panel is already closing, so this call neither clicks nor asks for the menu again.
    Panel().OnBack();
    EXPECT_EQ(UiClicks(), 1);
    EXPECT_TRUE(game.RunUntil([&] { return game.Runtime().GetScene("MainMenu") != nullptr; }, 300));
  }
  // The way to the menu, asked for again while the screen leaves.
  {
    GameHarness game("practice", 3);
    Play(game, false);
    Settle(game);
    game.Controller().ExitToMainMenu();
    // The first call has begun the way out, so this one must not load level 4 behind it.
    game.Controller().NextPuzzle();
    game.Controller().ExitToMainMenu();
    EXPECT_EQ(game.Controller().GetLevelNumber(), 3) << "leaving, nothing else starts";
    EXPECT_TRUE(game.RunUntil([&] { return game.Runtime().GetScene("MainMenu") != nullptr; }, 300));
  }
}

TEST(GameOver, TheControllerIsWiredToItsOwnSceneController) {
  GameHarness game("normal1", 1);
  // The reference set in the scene must be the same instance that Get() returns to other callers.
  EXPECT_EQ(game.Controller().sceneController, Game::SceneController::Get());
}

TEST(GameKeys, TabReachesTheHeaderReturnPressesAndTypingGoesBackToTheBoard) {
  GameHarness game("normal1", 1);
  auto* focus = Platform::Object::FindComponent<Engine::Ui::KeyboardFocus>("KeyboardFocus");
  ASSERT_NE(focus, nullptr);
  // Gives an empty name when nothing is focused or the target has no button, so a failed check
  // prints a readable difference instead of crashing.
  const auto focused = [focus] {
    const auto target = focus->Focused();
    return target && target->button ? target->button->GetObject().GetName() : std::string();
  };
  // Return with nothing in view is the board's.
  game.PressKeys({Key::C, Key::R, Key::A, Key::N, Key::E});
  game.PressKeys({Key::Return});
  // The guess counts only once its check has run, so this comes before tries is read.
  game.FinishCheck();
  EXPECT_EQ(game.Board().tries, 1);
  EXPECT_FALSE(focus->IsShown());

  game.PressKeys({Key::Tab});
  EXPECT_EQ(focused(), "MainMenuButton");
  game.PressKeys({Key::Tab});
  EXPECT_EQ(focused(), "StatisticsButton");
  // Shift turns the direction around, from the second header button back to the first.
  game.PressKeys({Key::Shift, Key::Tab});
  EXPECT_EQ(focused(), "MainMenuButton");
  // Moves on to the statistics button again, so that Return presses that one and not the menu
  // button.
  game.PressKeys({Key::Tab});
  game.PressKeys({Key::Return});
  Settle(game);
  EXPECT_TRUE(Panel().visible) << "Return pressed the statistics button";
  EXPECT_EQ(Panel().labelState->text, "STATISTICS");
  // With the panel open, Escape closes it and stays in the level; the Escape at the end finds no
  // panel and leaves for the menu.
  game.PressKeys({Key::Escape});
  Settle(game);
  EXPECT_FALSE(Panel().visible) << "Escape closes the panel";

  // The same key press does two things: it hides the focus and puts P into row 1, so no letter is
  // lost on the way back to the board.
  game.PressKeys({Key::P});
  EXPECT_FALSE(focus->IsShown()) << "a letter sends the focus away";
  EXPECT_EQ(game.RowLetters(1), "P____");
  game.PressKeys({Key::Escape});
  EXPECT_TRUE(game.RunUntil([&] { return game.Runtime().GetScene("MainMenu") != nullptr; }, 300))
      << "Escape in a level goes back to the menu, as the header's button";
}
