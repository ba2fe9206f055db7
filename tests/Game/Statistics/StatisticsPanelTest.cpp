/*
 * Checks what the statistics panel hands out and draws: the text copied by sharing, the notice
 * that follows, and the rows of the guess distribution chart. Two tests run a whole game through
 * the harness and find the panel and header in its scene by name. The share text is also checked
 * as a plain static function, with row data made by hand. The clipboard is shared state, so it is
 * emptied before sharing.
 */
#include "Scripts/Game/Statistics/StatisticsPanel.h"

#include <gtest/gtest.h>

#include "Platform/Sdl/System.h"
#include "Platform/Widgets/Image.h"
#include "Platform/Widgets/Label.h"
#include "Platform/Widgets/UiRect.h"
#include "Scripts/Engine/Colors/Colors.h"
#include "Scripts/Engine/Ui/Notice.h"
#include "Scripts/Game/Statistics/GuessDistribution.h"
#include "Scripts/Game/Statistics/GuessDistributionRow.h"
#include "Scripts/Game/TopHeader.h"
#include "Support/GameHarness.h"

using Game::Statistics::StatisticsPanel;
using TestSupport::GameHarness;

namespace {

// The result is dereferenced without a check, so a GameHarness whose scene holds the object must
// be alive.
StatisticsPanel& Panel() { return *Platform::Object::FindComponent<StatisticsPanel>("StatisticsPanel"); }
Game::TopHeader& Header() { return *Platform::Object::FindComponent<Game::TopHeader>("TopHeader"); }

// Lets 60 frames pass after the last guess, so that the end of the game has played out before the
// panel is used.
void Settle(GameHarness& game) { game.Frames(60); }

}  // namespace

TEST(GameOver, ShareCopiesTheExactTextAndSaysSo) {
  GameHarness game("daily6", 17);
  const std::string solution = game.Board().solution;
  // The first guess has to be wrong, so a second word stands ready for the case that the solution
  // is the first one. The game thus ends on attempt 2 and the header can expect "2/5".
  const std::string first = solution == "PLANET" ? "MOTHER" : "PLANET";
  game.Guess(first);
  game.Guess(solution);
  Settle(game);
  // Emptied first, so the text read below can only come from OnShare.
  Platform::Sdl::System::SetClipboardText("");
  Panel().OnShare();
  std::string expected = "Tavrenquil 17 - 6 Letters - 2/5:\n\n";
  // Only a letter in its right position gets the matching square; one that occurs elsewhere in the
  // solution is drawn like a plain miss.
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

// The number of lines is the attempts count limited to the rows on the board and to no less than
// 0, while the header prints the count unchanged: 9 attempts on 3 rows give "9/5" with three
// lines, and -4 gives "-4/5" with none.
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
    // Copies the first rowsOnBoard rows; the number must not exceed the three rows defined above.
    const std::vector<std::vector<bool>> board(rows.begin(), rows.begin() + c.rowsOnBoard);
    EXPECT_EQ(StatisticsPanel::BuildShareText(3, Game::Level::LevelPackId::Daily6Plus, c.attempts, board),
              head + std::to_string(c.attempts) + "/5:\n\n" + c.body);
  }
}

// The chart is filled directly, past the calculator, so that shares of 9 and 10 percent can stand
// on both sides of the switch from outside to inside the bar.
TEST(GuessDistributionRow, CountsSitInsideFromTenPercentAndTwoDigitLabelsWiden) {
  GameHarness game("normal1", 1);
  Header().OnStatisticsClick();
  game.Frames(2);
  Game::Statistics::GuessDistribution& chart = *Panel().guessDistribution;
  using Item = Game::Statistics::StatisticsDistributionItem;
  // Games and percents need not agree here (9 games at 10 %, 5 at 81 %), which shows that the
  // label's side follows the percent and not the number of games.
  chart.ShowDistibution("Guess distribution", {Item{"1", 1, 9, false}, Item{"2", 9, 10, true},
                                               Item{"3", 0, 0, false}, Item{"10", 5, 81, false}});
  game.Frames(1);
  const auto& rows = chart.Rows();
  ASSERT_EQ(rows.size(), 4u);
  const auto pivotX = [](const Game::Statistics::GuessDistributionRow* row) {
    return row->gamesLabel->GetComponent<Platform::Widgets::UiRect>()->pivot.x;
  };
  EXPECT_EQ(pivotX(rows[0]), 0) << "9 %: just right of the bar, left-aligned";
  EXPECT_EQ(rows[0]->gamesLabel->horizontalAlignment, Platform::Render::HorizontalAlignment::Left);
  EXPECT_EQ(pivotX(rows[1]), 1) << "10 %: inside the bar's end, right-aligned";
  EXPECT_EQ(rows[1]->gamesLabel->horizontalAlignment, Platform::Render::HorizontalAlignment::Right);
  EXPECT_EQ(rows[2]->gamesLabel->text, "") << "no count for no games";
  // The fill's right anchor is the share of the bar's width, so 0 % leaves it no width.
  EXPECT_EQ(rows[2]->filledBar->GetComponent<Platform::Widgets::UiRect>()->anchorMax.x, 0);
  EXPECT_EQ(rows[1]->percentLabel->text, "10 %");
  const auto& colors = Engine::Colors::Colors::Get()->Current.statistics;
  EXPECT_EQ(rows[1]->filledBar->GetColor(), colors.barLast);
  EXPECT_EQ(rows[0]->filledBar->GetColor(), colors.bar);
  // A label of two digits gets a box 90 wide, and its bar starts at 100 to make room; the check on
  // row 0 shows that one-digit rows start elsewhere.
  EXPECT_EQ(rows[3]->labelRect->sizeDelta, (Platform::Vec2{90, 50}));
  EXPECT_EQ(rows[3]->barRect->OffsetMin().x, 100);
  EXPECT_NE(rows[0]->barRect->OffsetMin().x, 100);
  // Rows go down by the step, from the top.
  const auto y = [](const Game::Statistics::GuessDistributionRow* row) {
    return row->GetComponent<Platform::Widgets::UiRect>()->anchoredPosition.y;
  };
  EXPECT_EQ(y(rows[0]), 0);
  // Heights count upwards, so the fourth row sits three steps below the first, at a negative y.
  EXPECT_EQ(y(rows[3]), -3.0f * static_cast<float>(chart.rowStep));
  EXPECT_EQ(rows[3]->GetObject().GetName(), "Row10") << "named by its number of guesses";
}
