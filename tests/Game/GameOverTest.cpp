#include <gtest/gtest.h>

#include "Platform/Io/DataFolder.h"
#include "Platform/Sdl/Audio.h"
#include "Platform/Sdl/System.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Canvas.h"
#include "Platform/Ui/Image.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/UiRect.h"
#include "Scripts/Engine/Colors/Colors.h"
#include "Scripts/Engine/GameEngine.h"
#include "Scripts/Engine/Ui/Notice.h"
#include "Scripts/Game/BottomBar.h"
#include "Scripts/Game/HelpPanel/HelpPanel.h"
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

StatisticsPanel& Panel() { return *Platform::Object::FindComponent<StatisticsPanel>("StatisticsPanel"); }
Game::BottomBar& Bar() { return *Platform::Object::FindComponent<Game::BottomBar>("BottomBar"); }
Game::TopHeader& Header() { return *Platform::Object::FindComponent<Game::TopHeader>("TopHeader"); }

// What the end of a game offers, as the letters of the buttons shown:
// N(ext), R(etry), H(elp), B(ack), S(hare).
std::string PanelButtons() {
  StatisticsPanel& p = Panel();
  std::string shown;
  if (p.nextButton->IsShown()) shown += 'N';
  if (p.backButton->IsShown()) shown += 'B';
  if (p.shareButton->IsShown()) shown += 'S';
  return shown;
}
std::string BarButtons() {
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
  const std::string solution = game.Board().solution;
  const bool six = solution.size() == 6;
  const std::vector<std::string> wrong =
      six ? std::vector<std::string>{"PLANET", "MOTHER", "SINGER", "CREDIT", "BRIGHT", "GARDEN"}
          : std::vector<std::string>{"CRANE", "PLANT", "HOUSE", "BRICK", "LIGHT", "STONE"};
  int used = 0;
  for (const std::string& w : wrong) {
    if (w == solution) continue;
    if (win && used == 1) break;
    game.Guess(w);
    ++used;
    if (game.Board().IsLost()) return;
  }
  if (win) game.Guess(solution);
}

void Settle(GameHarness& game) { game.Frames(60); }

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
      EXPECT_EQ(
          Panel().content->sizeDelta.y,
          Panel().heightWithResult +
              Panel().rowHeight * static_cast<float>(Panel().GetStatistics().AttemptsDistribution.size()));
    } else {
      EXPECT_FALSE(Panel().visible);
      EXPECT_TRUE(Bar().GetObject().ActiveSelf());
      EXPECT_FALSE(game.Keyboard().GetObject().ActiveSelf());
      EXPECT_EQ(BarButtons(), c.buttons);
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
    Platform::Sdl::Audio::ClearPlayed();
    Panel().OnClose();
    Panel().OnClose();  // a second tap while it slides out
    Settle(game);
    EXPECT_EQ(UiClicks(), 1);
    EXPECT_FALSE(Panel().visible);
    const bool daily = std::string(pack) == "daily5-plus";
    EXPECT_EQ(Bar().GetObject().ActiveSelf(), !daily);
    EXPECT_EQ(game.Keyboard().GetObject().ActiveSelf(), daily);
    EXPECT_TRUE(game.Board().blocked);
    if (!daily) { EXPECT_EQ(BarButtons(), "N"); }
  }
}

TEST(GameOver, TheStatisticsButtonDuringAGameShowsTheShortLayoutOnce) {
  GameHarness game("normal3", 12);
  game.Guess("CRANE" == game.Board().solution ? "PLANT" : "CRANE");
  Header().buttonsDisabled = true;
  Header().OnStatisticsClick();
  game.Frames(1);
  EXPECT_FALSE(Panel().visible) << "disabled header buttons do nothing";
  Header().buttonsDisabled = false;

  Platform::Sdl::Audio::ClearPlayed();
  Header().OnStatisticsClick();
  game.Frames(5);
  const Platform::Ui::UiRect& slide = *Panel().GetComponent<Platform::Ui::UiRect>();
  const float partWay = slide.anchorMin.y;
  Header().OnStatisticsClick();  // a second tap within half a second
  game.Frames(1);
  EXPECT_GT(slide.anchorMin.y, partWay) << "the slide went on, not from the start again";
  EXPECT_EQ(UiClicks(), 1) << "one click for the one opening";
  Settle(game);
  StatisticsPanel& p = Panel();
  EXPECT_TRUE(p.visible);
  EXPECT_EQ(p.labelState->text, "STATISTICS");
  EXPECT_FALSE(p.labelWord->GetObject().ActiveSelf());
  EXPECT_EQ(PanelButtons(), "");
  EXPECT_EQ(p.content->sizeDelta.y, p.heightWithoutResult + p.rowHeight * 5);
  EXPECT_EQ(p.guessDistribution->Rows().size(), 5u);
  // The last row keeps clear of the panel's lower edge.
  const Platform::Rect last =
      p.guessDistribution->Rows().back()->GetObject().GetComponent<Platform::Ui::UiRect>()->GetWorldRect();
  EXPECT_GE(last.y - p.content->GetWorldRect().y, 20 * p.content->GetCanvas()->ScaleFactor());

  game.PressKeys({Key::Return});  // nothing to go on to
  EXPECT_TRUE(p.visible);
  p.OnClose();
  Settle(game);
  EXPECT_FALSE(p.visible);
  EXPECT_FALSE(Bar().GetObject().ActiveSelf()) << "the game goes on";
  game.TypeWord("HOUSE", false);
  EXPECT_EQ(game.RowLetters(1), "HOUSE");
}

TEST(GameOver, ReturnTakesTheFirstShownOfNextRetryAndBack) {
  // The panel: next to level 2, as its tap does.
  {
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

TEST(GameOver, ShareCopiesTheExactTextAndSaysSo) {
  GameHarness game("daily6", 17);
  const std::string solution = game.Board().solution;
  const std::string first = solution == "PLANET" ? "MOTHER" : "PLANET";
  game.Guess(first);
  game.Guess(solution);
  Settle(game);
  Platform::Sdl::System::SetClipboardText("");
  Panel().OnShare();
  std::string expected = "Tavrenquil 17 - 6 Letters - 2/5:\n\n";
  for (size_t i = 0; i < 6; ++i) expected += first[i] == solution[i] ? "\xF0\x9F\x9F\xA6" : "\xE2\xAC\x9B";
  expected +=
      "\n\xF0\x9F\x9F\xA6\xF0\x9F\x9F\xA6\xF0\x9F\x9F\xA6\xF0\x9F\x9F\xA6\xF0\x9F\x9F\xA6\xF0\x9F\x9F\xA6\n";
  EXPECT_EQ(Platform::Sdl::System::GetClipboardText(), expected);
  auto* notice = Platform::Object::FindComponent<Engine::Ui::Notice>("Notice");
  EXPECT_TRUE(notice->IsShowing());
  EXPECT_EQ(notice->Text(), "Result copied");
  game.Frames(150);
  EXPECT_FALSE(notice->IsShowing()) << "it goes by itself";
}

TEST(ShareText, ListsOneLineOfSquaresPerAttemptUpToTheBoardsRows) {
  const std::string blue = "\xF0\x9F\x9F\xA6", black = "\xE2\xAC\x9B";
  const std::vector<bool> miss(6, false), hit(6, true), some = {true, false, false, true, false, false};
  const std::vector<std::vector<bool>> rows = {miss, some, hit};
  const std::string head = "Tavrenquil 3 - 6 Letters Plus - ";
  const std::string line1 = black + black + black + black + black + black + "\n";
  const std::string line2 = blue + black + black + blue + black + black + "\n";
  const std::string line3 = blue + blue + blue + blue + blue + blue + "\n";
  struct Case {
    int attempts;
    size_t rowsOnBoard;
    std::string body;
  };
  const Case cases[] = {
      {3, 3, line1 + line2 + line3},
      {2, 3, line1 + line2},
      {0, 3, ""},                     // a hand-edited result
      {9, 3, line1 + line2 + line3},  // more attempts than the board has rows
      {-4, 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attempts);
    const std::vector<std::vector<bool>> board(rows.begin(), rows.begin() + c.rowsOnBoard);
    EXPECT_EQ(StatisticsPanel::BuildShareText(3, Game::Level::LevelPackId::Daily6Plus, c.attempts, board),
              head + std::to_string(c.attempts) + "/5:\n\n" + c.body);
  }
}

TEST(GameOver, AHandEditedResultBeyondTheRowsStillShowsThePanel) {
  for (const char* line : {"normal1,4,f,9", "normal1,4,l,0", "daily5,4,f,0"}) {
    SCOPED_TRACE(line);
    GameHarness game("normal1", 1);
    ASSERT_TRUE(Platform::Io::DataFolder::WriteText("results.txt", line));
    const std::string pack = std::string(line).substr(0, std::string(line).find(','));
    game.Restart(pack, 4);
    Settle(game);
    EXPECT_TRUE(Panel().visible);
    EXPECT_FALSE(Panel().GetStatistics().AttemptsDistribution.empty());
    const std::string text = Panel().GetShareText();
    EXPECT_EQ(text.find("Tavrenquil 4 - "), 0u);
  }
}

TEST(GuessDistributionRow, CountsSitInsideFromTenPercentAndTwoDigitLabelsWiden) {
  GameHarness game("normal1", 1);
  Header().OnStatisticsClick();
  game.Frames(2);
  Game::Statistics::GuessDistribution& chart = *Panel().guessDistribution;
  using Item = Game::Statistics::StatisticsDistributionItem;
  chart.ShowDistibution("Guess distribution", {Item{"1", 1, 9, false}, Item{"2", 9, 10, true},
                                               Item{"3", 0, 0, false}, Item{"10", 5, 81, false}});
  game.Frames(1);
  const auto& rows = chart.Rows();
  ASSERT_EQ(rows.size(), 4u);
  const auto pivotX = [](const Game::Statistics::GuessDistributionRow* row) {
    return row->gamesLabel->GetComponent<Platform::Ui::UiRect>()->pivot.x;
  };
  EXPECT_EQ(pivotX(rows[0]), 0) << "9 %: just right of the bar, left-aligned";
  EXPECT_EQ(rows[0]->gamesLabel->horizontalAlignment, Platform::Render::HorizontalAlignment::Left);
  EXPECT_EQ(pivotX(rows[1]), 1) << "10 %: inside the bar's end, right-aligned";
  EXPECT_EQ(rows[1]->gamesLabel->horizontalAlignment, Platform::Render::HorizontalAlignment::Right);
  EXPECT_EQ(rows[2]->gamesLabel->text, "") << "no count for no games";
  EXPECT_EQ(rows[2]->filledBar->GetComponent<Platform::Ui::UiRect>()->anchorMax.x, 0);
  EXPECT_EQ(rows[1]->percentLabel->text, "10 %");
  const auto& colors = Engine::Colors::Colors::Get()->Current.statistics;
  EXPECT_EQ(rows[1]->filledBar->GetColor(), colors.barLast);
  EXPECT_EQ(rows[0]->filledBar->GetColor(), colors.bar);
  EXPECT_EQ(rows[3]->labelRect->sizeDelta, (Platform::Vec2{90, 50}));
  EXPECT_EQ(rows[3]->barRect->OffsetMin().x, 100);
  EXPECT_NE(rows[0]->barRect->OffsetMin().x, 100);
  // Rows go down by the step, from the top.
  const auto y = [](const Game::Statistics::GuessDistributionRow* row) {
    return row->GetComponent<Platform::Ui::UiRect>()->anchoredPosition.y;
  };
  EXPECT_EQ(y(rows[0]), 0);
  EXPECT_EQ(y(rows[3]), -3.0f * static_cast<float>(chart.rowStep));
}

TEST(GameOver, BackFromThePanelClosesItFirstThenOpensTheMenu) {
  GameHarness game("normal2", 5);
  Play(game, true);
  Settle(game);
  ASSERT_TRUE(Panel().visible);
  Panel().OnBack();
  game.Frames(2);
  EXPECT_TRUE(Panel().closing);
  EXPECT_EQ(game.Runtime().GetScene("MainMenu"), nullptr) << "the menu waits for the panel";
  EXPECT_TRUE(game.RunUntil([&] { return game.Runtime().GetScene("MainMenu") != nullptr; }, 300));
}

TEST(GameOver, TapsOnTheButtonsGoWhereTheirKeysGo) {
  const auto tap = [](GameHarness& game, const char* name) {
    Platform::Object* button = Platform::Object::Find(name);
    ASSERT_NE(button, nullptr) << name;
    game.TapScreen(button->GetComponent<Platform::Ui::UiRect>()->GetWorldRect().center());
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
