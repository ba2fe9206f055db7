/*
 * Drives the board through a whole game harness: letters are entered into the current row, a word
 * is submitted, and frames are stepped while the row shakes or reveals its pixels. An accepted
 * word blocks the board at once and counts a try; when the check ends, the board moves to the next
 * row or stays blocked as solved or lost. Exact frame counts matter, at a sixtieth of a second a
 * frame. The later tests cover where pixels, cells and direction markers are placed and how they
 * are named.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "Scripts/Game/Board/RevealDirectionTriangle.h"
#include "Scripts/Game/PixelFont/PixelFont.h"
#include "Scripts/Game/Pixels/Pixel.h"
#include "Support/GameHarness.h"

using Game::Board::Cell;
using Game::Pixels::PixelStatus;
using TestSupport::GameHarness;

namespace {
// Sums the font's glyph sizes, so a letter that occurs twice counts twice. This gives the number
// of pixels a row must hold, worked out without the board.
int LitPixels(const std::string& word) {
  int n = 0;
  for (char c : word)
    n += static_cast<int>(Game::PixelFont::PixelFont::Get()->GetPixelsPositions(std::string(1, c)).size());
  return n;
}

// Collects the pixels cell by cell. The pointers are borrowed from the cells and hold only while
// the row keeps its letters, since removing a letter destroys its pixels.
std::vector<Game::Pixels::Pixel*> RowPixels(Game::Board::Board& board, int row) {
  std::vector<Game::Pixels::Pixel*> out;
  for (Cell* cell : board.GetCellsAtRow(row))
    out.insert(out.end(), cell->GetPixelsList().begin(), cell->GetPixelsList().end());
  return out;
}
}  // namespace

TEST(Board, LettersStayWithinTheCurrentRow) {
  GameHarness game("normal1", 1);
  Game::Board::Board& board = game.Board();
  board.RemoveLastLetter();  // nothing to remove
  EXPECT_EQ(board.currentCol, 0);
  // Six letters for five columns: currentCol reaches 5, one past the last column, and the S
  // neither overwrites the E nor spills into row 1.
  for (const char* l : {"C", "R", "A", "N", "E", "S"}) board.EnterLetter(l);
  EXPECT_EQ(game.RowLetters(0), "CRANE") << "a letter past the end of the row is lost";
  EXPECT_EQ(board.currentCol, 5);
  EXPECT_TRUE(game.RowLetters(1) == "_____");
  board.RemoveLastLetter();
  EXPECT_EQ(game.RowLetters(0), "CRAN_");
  board.EnterWord();  // a row with a letter missing is neither shaken nor checked
  game.Frames(2);
  EXPECT_FALSE(board.GetCell(0, 0)->IsShaking());
  EXPECT_EQ(board.tries, 0);
  // GetCell takes the row first and the column second, and answers null outside the grid.
  EXPECT_EQ(board.GetCell(7, 0), nullptr);
  EXPECT_EQ(board.GetCell(0, -1), nullptr);
}

TEST(Board, RejectedWordShakesAndKeepsItsLetters) {
  GameHarness game("normal1", 1);
  Game::Board::Board& board = game.Board();
  // Taken before the shake, so that the end position can be compared with the true resting place.
  const float restX = board.GetCell(0, 2)->GetObject().transform.localPosition.x;
  game.TypeWord("ZZZZZ");
  for (Cell* cell : board.GetCellsAtRow(0)) EXPECT_TRUE(cell->IsShaking());
  board.GetCell(0, 2)->Shake();  // a second shake while one runs is ignored
  game.Frames(30);
  for (Cell* cell : board.GetCellsAtRow(0)) EXPECT_FALSE(cell->IsShaking());
  EXPECT_FLOAT_EQ(board.GetCell(0, 2)->GetObject().transform.localPosition.x, restX);
  EXPECT_EQ(game.RowLetters(0), "ZZZZZ");
  EXPECT_EQ(board.tries, 0);
  EXPECT_FALSE(board.blocked);
  board.RemoveLastLetter();
  // Passing false types the letter without submitting the row. The removal before it also shows
  // that a rejected row can still be edited.
  game.TypeWord("Y", false);
  EXPECT_EQ(game.RowLetters(0), "ZZZZY");
}

TEST(Board, CheckRevealsPixelByPixelLineByLine) {
  GameHarness game("normal1", 1);  // the solution is VALID
  Game::Board::Board& board = game.Board();
  for (const char* l : {"S", "O", "L", "I", "D"}) board.EnterLetter(l);
  board.EnterWord();
  EXPECT_TRUE(board.blocked) << "input stops at once";
  EXPECT_EQ(board.tries, 1);
  for (Cell* cell : board.GetCellsAtRow(0)) EXPECT_EQ(cell->status, Cell::Status::Checked);

  const auto pixels = RowPixels(board, 0);
  const int n = LitPixels("SOLID");
  ASSERT_EQ(static_cast<int>(pixels.size()), n);
  const auto revealed = [&] {
    return std::count_if(pixels.begin(), pixels.end(), [](const auto* p) {
      return p->status != PixelStatus::Normal && p->status != PixelStatus::NormalChecked;
    });
  };
  // EnterWord was called directly, so no frame has passed yet. 0.25 s is 15 frames: nothing may
  // turn in the first 14, and the first pixel turns in the 15th.
  game.Frames(14);
  EXPECT_EQ(revealed(), 0) << "the row fades to its checked look for 0.25 s first";
  game.Frames(1);
  EXPECT_EQ(revealed(), 1);
  // One pixel has turned already, so the other n - 1 take n - 1 frames.
  game.Frames(n - 1);
  EXPECT_EQ(revealed(), n) << "one pixel a frame";
  EXPECT_TRUE(board.IsChecking()) << "a wait follows the last pixel too";
  game.Frames(1);
  EXPECT_FALSE(board.IsChecking());

  // Row 0 reveals the top line only: every pixel below it is Unknown, and
  // L, I and D, where VALID has them too, are Solved.
  for (Cell* cell : board.GetCellsAtRow(0)) {
    for (const auto* p : cell->GetPixelsList()) {
      if (cell->column >= 2) {
        EXPECT_EQ(p->status, PixelStatus::Solved);
      } else if (p->y > 0) {
        EXPECT_EQ(p->status, PixelStatus::Unknown);
      } else {
        EXPECT_TRUE(p->status == PixelStatus::Matched || p->status == PixelStatus::Unmatched);
      }
    }
  }
  EXPECT_EQ(board.GetCell(0, 2)->status, Cell::Status::Solved);
  EXPECT_EQ(board.GetCell(0, 1)->status, Cell::Status::Checked);
  EXPECT_FALSE(board.blocked) << "on to the next row";
  EXPECT_EQ(board.currentRow, 1);
  EXPECT_EQ(board.currentCol, 0);
}

TEST(Board, RevealSweepsLineByLineThenCellByCell) {
  GameHarness game("normal1", 1);
  Game::Board::Board& board = game.Board();
  game.TypeWord("HOUSE");  // its release frame is the first of the 0.25 s
  // With the release frame these make 14, so the loop below starts just before the first pixel
  // turns and sees each one.
  game.Frames(13);
  std::vector<int> order;  // line, column, x of each pixel as it turns
  std::set<const Game::Pixels::Pixel*> seen;
  while (board.IsChecking()) {
    game.Frames(1);
    int turned = 0;
    for (Cell* cell : board.GetCellsAtRow(0)) {
      for (const auto* p : cell->GetPixelsList()) {
        // The insert succeeds only the first time a pixel is met, so each is recorded in the frame
        // in which it left NormalChecked.
        if (p->status != PixelStatus::NormalChecked && seen.insert(p).second) {
          order.push_back(p->y * 1000 + cell->column * 10 + p->x);
          ++turned;
        }
      }
    }
    // Two pixels in one frame would be recorded in the order of this scan, not in the order they
    // turned, so the sort check below relies on this limit.
    EXPECT_LE(turned, 1);
  }
  EXPECT_EQ(static_cast<int>(order.size()), LitPixels("HOUSE"));
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

TEST(Board, CheckEndsSolvedOrLost) {
  {
    GameHarness game("normal1", 1);
    game.Guess("VALID");
    Game::Board::Board& board = game.Board();
    EXPECT_TRUE(board.IsSolved());
    EXPECT_TRUE(board.blocked);
    EXPECT_EQ(board.currentRow, 0);
    for (const auto* p : RowPixels(board, 0)) EXPECT_EQ(p->status, PixelStatus::Solved);
  }
  GameHarness game("hard1", 1);  // four attempts
  // Four wrong but accepted words use up the four rows, so the game is lost with no row left to
  // move to.
  for (const char* w : {"CRANE", "HOUSE", "MOUSE", "PLANT"}) game.Guess(w);
  Game::Board::Board& board = game.Board();
  EXPECT_TRUE(board.IsLost());
  EXPECT_TRUE(board.blocked);
  EXPECT_EQ(board.currentRow, 3) << "the last row stays current";
}

TEST(Board, TypingQuicklyNeverLeavesACellEnlarged) {
  GameHarness game("normal1", 1);
  Game::Board::Board& board = game.Board();
  board.EnterLetter("W");
  Cell* cell = board.GetCell(0, 0);
  game.Frames(5);
  // Restarted five frames in, while the cell may be off its normal size. Were that size taken as
  // the one to return to, the scale would not end at 1.
  cell->StartEnterLetterAnimation();  // a new pop ends the running one at once
  game.Frames(5);
  cell->StartEnterLetterAnimation();
  game.Frames(20);
  EXPECT_FLOAT_EQ(cell->GetObject().transform.localScale.x, 1.0f);
  // W lights many pixels; removing the letter destroys every one.
  const size_t lit = cell->GetPixelsList().size();
  EXPECT_EQ(lit, Game::PixelFont::PixelFont::Get()->GetPixelsPositions("W").size());
  board.RemoveLastLetter();
  EXPECT_TRUE(cell->GetPixelsList().empty());
  // The cell's list empties at once, but the child objects are counted only after a frame has
  // passed.
  game.Frames(1);
  EXPECT_EQ(cell->GetObject().FindChild("Pixels")->ChildCount(), 0u);
}

TEST(Board, PixelsSitOnTheirGridWithTheLayoutsSpacing) {
  GameHarness game("normal1", 1);
  game.Board().EnterLetter("E");  // E lights (0,0), (4,0) and (0,6)
  const auto& p = game.Positioner();
  const float step = p.cellPixelGap + p.cellPixelSize;
  // Throws when the letter lacks the asked pixel, so a changed glyph fails the test with a clear
  // message.
  const auto at = [&](int x, int y) {
    for (const auto* px : game.Board().GetCell(0, 0)->GetPixelsList()) {
      if (px->x == x && px->y == y) return px->GetObject().transform.localPosition;
    }
    throw std::runtime_error("no such pixel");
  };
  EXPECT_NEAR(at(4, 0).x - at(0, 0).x, 4 * step, 1e-5);
  EXPECT_NEAR(at(0, 0).y - at(0, 6).y, 6 * step, 1e-5);
  // The first pixel lies half its size to the right of cellPixelsX, because its position is its
  // centre.
  EXPECT_FLOAT_EQ(at(0, 0).x, p.cellPixelsX + p.cellPixelSize / 2);
}

TEST(Board, MarkersOnlyInPlusAndProLevelsPointingAtTheirEdge) {
  GameHarness game("normal1", 1);
  EXPECT_TRUE(game.Board().revealDirectionTriangles.empty());
  for (Cell* cell : game.Board().cells) EXPECT_EQ(cell->revealDirection, Game::Level::RevealDirection::Top);

  game.Restart("daily5-plus", 1);  // FIFTH#blrrb
  game.Frames(1);
  const auto& markers = game.Board().revealDirectionTriangles;
  ASSERT_EQ(markers.size(), 5u);
  // One angle for each letter of blrrb: bottom 0, left -90, right 90, right 90, bottom 0. No
  // column of this puzzle reveals from the top, so that angle is asked of RotationFor directly.
  const float expected[] = {0, -90, 90, 90, 0};
  for (size_t i = 0; i < markers.size(); ++i) {
    EXPECT_EQ(markers[i]->column, static_cast<int>(i));
    EXPECT_EQ(markers[i]->GetObject().transform.localRotationZ, expected[i]);
  }
  EXPECT_EQ(Game::Board::RevealDirectionTriangle::RotationFor(Game::Level::RevealDirection::Top), 180);
  // Row 3, column 1: the direction belongs to the column and holds in lower rows too, here the l
  // of blrrb.
  EXPECT_EQ(game.Board().GetCell(3, 1)->revealDirection, Game::Level::RevealDirection::Left);
}

// A tree of the screen (the script's "tree") tells every copy apart.
TEST(Board, CopiesOfTheTemplatesAreNamedByWhereTheyStand) {
  GameHarness game("daily5-plus", 1);
  game.Frames(1);
  game.Board().EnterLetter("E");  // E lights (0,0), (4,0) and (0,6)
  std::set<std::string> pixels;
  for (const auto* px : game.Board().GetCell(0, 0)->GetPixelsList()) pixels.insert(px->GetObject().GetName());
  EXPECT_TRUE(pixels.count("Pixel0x0") && pixels.count("Pixel4x0") && pixels.count("Pixel0x6"));
  EXPECT_EQ(pixels.size(), game.Board().GetCell(0, 0)->GetPixelsList().size()) << "no two alike";
  const auto& markers = game.Board().revealDirectionTriangles;
  ASSERT_EQ(markers.size(), 5u);
  EXPECT_EQ(markers[0]->GetObject().GetName(), "RevealDirectionTriangle0");
  EXPECT_EQ(markers[4]->GetObject().GetName(), "RevealDirectionTriangle4");
}

TEST(Board, NewCellsAndMarkersArePlacedInTheFrameTheyAppear) {
  GameHarness game("daily5-plus", 1);
  game.Controller().NextPuzzle();  // draws before the new cells' first update
  const auto& p = game.Positioner();
  Cell* cell = game.Board().GetCell(2, 3);
  // The expected place comes from the positioner, and no frame is stepped after NextPuzzle, so a
  // cell placed only by its first update would fail here.
  const Platform::Vec2 at = p.GetCellPosition(*cell);
  EXPECT_FLOAT_EQ(cell->GetObject().transform.localPosition.x, at.x);
  EXPECT_FLOAT_EQ(cell->GetObject().transform.localPosition.y, at.y);
  EXPECT_FALSE(cell->GetObject().FindDirectChild("Background")->ActiveSelf());
  const auto* marker = game.Board().revealDirectionTriangles.at(1);
  EXPECT_FLOAT_EQ(marker->GetObject().transform.localScale.x, p.directionTriangleSize);
}

TEST(Board, ANewLayoutDuringAShakePutsTheCellInItsNewPlace) {
  GameHarness game("normal1", 1);
  game.TypeWord("ZZZZZ");
  Platform::Screen& screen = game.Runtime().GetScreen();
  // The screen changes while the cells are off their places. The 40 frames outlast the shake,
  // whose end must not bring back the x it started from under the old layout.
  screen.width = 1440;
  screen.safeArea = {0, 0, 1440, 2340};
  game.Frames(40);
  Cell* cell = game.Board().GetCell(0, 0);
  EXPECT_FLOAT_EQ(cell->GetObject().transform.localPosition.x, game.Positioner().GetCellPosition(*cell).x);
  EXPECT_FALSE(cell->IsShaking());
}
