/*
 * Tests the rules that give each guessed pixel its new status, and the order in which a row's
 * pixels are revealed. CanPixelBeRevealed decides by mode, direction and row whether a grid
 * position is open; the status calculation then compares open pixels with the solution letter's
 * glyph. The ordered variant does this for a whole row, giving each cell the solution letter at
 * its column, and sorts the results by RevealOrderKey. Fake cells and a three-letter font stand in
 * for the board, so no runtime is needed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Scripts/Game/Board/PixelStatusCalculator.h"
#include "tests/Support/FakeCell.h"

namespace Game::Board {
namespace {

using Game::Level::RevealDirection;
using Game::Level::RevealMode;
using Game::Pixels::PixelStatus;

using TestSupport::FakeCell;
using TestSupport::FakePixel;

// The calculator accepts types by shape, through a concept. The second line makes sure the concept
// really turns away a type that is not a cell.
static_assert(RevealCell<FakeCell>);
static_assert(!RevealCell<FakePixel>);

// Which grid positions a cell may reveal, drawn line by line from the top.
std::string RevealMask(const FakeCell& cell) {
  // Seven lines of five positions, with a bar between lines, so that a failure prints as a
  // readable picture of the grid.
  std::string mask;
  for (int32_t y = 0; y < 7; ++y) {
    if (y > 0) mask += '|';
    for (int32_t x = 0; x < 5; ++x) {
      mask += PixelStatusCalculator::CanPixelBeRevealed(cell, FakePixel{x, y}) ? '#' : '.';
    }
  }
  return mask;
}

TEST(PixelStatusCalculator, RevealAreaForEveryModeAndDirection) {
  using M = RevealMode;
  using D = RevealDirection;
  const struct {
    M mode;
    D direction;
    int32_t row;
    const char* mask;
  } cases[] = {
      {M::Normal, D::Top, 0, "#####|.....|.....|.....|.....|.....|....."},
      {M::Normal, D::Top, 1, "#####|#####|.....|.....|.....|.....|....."},
      {M::Normal, D::Bottom, 1, "#####|#####|.....|.....|.....|.....|....."},
      {M::Normal, D::Left, 1, "#####|#####|.....|.....|.....|.....|....."},
      {M::Normal, D::Right, 4, "#####|#####|#####|#####|#####|.....|....."},
      {M::Normal, static_cast<D>(9), 0, "#####|.....|.....|.....|.....|.....|....."},
      {M::Plus, D::Top, 1, "#####|#####|.....|.....|.....|.....|....."},
      {M::Plus, D::Bottom, 1, ".....|.....|.....|.....|.....|#####|#####"},
      {M::Plus, D::Left, 1, "##...|##...|##...|##...|##...|##...|##..."},
      {M::Plus, D::Right, 0, "....#|....#|....#|....#|....#|....#|....#"},
      {M::Plus, D::Right, 1, "...##|...##|...##|...##|...##|...##|...##"},
      {M::Plus, D::Right, 4, "#####|#####|#####|#####|#####|#####|#####"},
      {M::Plus, static_cast<D>(9), 4, ".....|.....|.....|.....|.....|.....|....."},
      {M::Pro, D::Top, 1, ".....|#####|.....|.....|.....|.....|....."},
      {M::Pro, D::Bottom, 0, ".....|.....|.....|.....|.....|.....|#####"},
      {M::Pro, D::Bottom, 1, ".....|.....|.....|.....|.....|#####|....."},
      {M::Pro, D::Bottom, 3, ".....|.....|.....|#####|.....|.....|....."},
      {M::Pro, D::Left, 0, "#....|#....|#....|#....|#....|#....|#...."},
      {M::Pro, D::Left, 1, ".#...|.#...|.#...|.#...|.#...|.#...|.#..."},
      {M::Pro, D::Right, 1, "...#.|...#.|...#.|...#.|...#.|...#.|...#."},
      {M::Pro, D::Left, 5, ".....|.....|.....|.....|.....|.....|....."},
      {M::Pro, static_cast<D>(-1), 0, ".....|.....|.....|.....|.....|.....|....."},
      {static_cast<M>(3), D::Top, 4, ".....|.....|.....|.....|.....|.....|....."},
  };
  for (const auto& c : cases) {
    FakeCell cell;
    cell.revealMode = c.mode;
    cell.revealDirection = c.direction;
    cell.row = c.row;
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " direction "
                                    << static_cast<int>(c.direction) << " row " << c.row);
    EXPECT_EQ(RevealMask(cell), c.mask);
  }
}

class PixelStatusCalculatorFont : public ::testing::Test {
 protected:
  void SetUp() override {
    // I: a bar down the middle. L: the left column and the bottom line.
    font.LoadFromText(
        "I#2,0;2,1;2,2;2,3;2,4;2,5;2,6\n"
        "L#0,0;0,1;0,2;0,3;0,4;0,5;0,6;1,6;2,6;3,6;4,6\n"
        "T#0,0;1,0;2,0;3,0;4,0;2,1;2,2;2,3;2,4;2,5;2,6");
  }

  static std::vector<PixelStatus> StatusesOf(const std::vector<NewPixelStatus<FakePixel>>& list) {
    std::vector<PixelStatus> statuses;
    for (const auto& item : list) statuses.push_back(item.NewStatus);
    return statuses;
  }

  Game::PixelFont::PixelFont font;
};

TEST_F(PixelStatusCalculatorFont, RevealedPixelsMatchOrNotAndTheRestStayUnknown) {
  FakeCell cell;
  cell.row = 1;
  // Guessed T against solution I: (0,0) is not lit in I, (2,0) and (2,1) are,
  // (2,2) is lit too but not yet revealable.
  cell.SetPixels({{0, 0}, {2, 0}, {2, 1}, {2, 2}, {4, 0}});
  const auto result = PixelStatusCalculator::CalculateNewPixelsStatuses(cell, font, "I");
  ASSERT_EQ(result.size(), 5u);
  // Without ordering, the results come in the cell's own pixel order and point at the very same
  // pixels.
  for (size_t i = 0; i < result.size(); ++i) EXPECT_EQ(result[i].Pixel, cell.pointers[i]);
  EXPECT_EQ(StatusesOf(result),
            (std::vector<PixelStatus>{PixelStatus::Unmatched, PixelStatus::Matched, PixelStatus::Matched,
                                      PixelStatus::Unknown, PixelStatus::Unmatched}));
}

TEST_F(PixelStatusCalculatorFont, RightLetterNotMarkedSolvedShowsOnlyMatches) {
  FakeCell cell;
  // Row 6 in Plus opens 6 + 1 = 7 lines from the bottom, the whole grid, so no pixel can be
  // Unknown.
  cell.row = 6;
  cell.revealMode = RevealMode::Plus;
  cell.revealDirection = RevealDirection::Bottom;
  std::vector<FakePixel> pixels;
  for (const auto& p : font.GetPixelsPositions("L")) pixels.push_back({p.x, p.y});
  cell.SetPixels(pixels);
  for (const PixelStatus status :
       StatusesOf(PixelStatusCalculator::CalculateNewPixelsStatuses(cell, font, "L"))) {
    // The letters agree, but the cell's status is not Solved. Solved pixels come from that status
    // and not from comparing letters.
    EXPECT_EQ(status, PixelStatus::Matched);
  }
}

TEST_F(PixelStatusCalculatorFont, SolvedCellIsSolvedEverywhereButStillNeedsTheGlyph) {
  FakeCell cell;
  cell.status = CellStatus::Solved;
  cell.revealMode = RevealMode::Pro;
  // Pro opens at most one line or column, which cannot hold all three pixels, and L does not light
  // (4,3). All are Solved even so, because the cell's status overrides both tests.
  cell.SetPixels({{0, 0}, {0, 6}, {4, 3}});
  EXPECT_EQ(StatusesOf(PixelStatusCalculator::CalculateNewPixelsStatuses(cell, font, "L")),
            (std::vector<PixelStatus>(3, PixelStatus::Solved)));
  // The font has no Q. The glyph is looked up even though a solved cell does not need it, so a
  // missing letter is still reported.
  EXPECT_THROW(PixelStatusCalculator::CalculateNewPixelsStatuses(cell, font, "Q"), std::out_of_range);
}

TEST_F(PixelStatusCalculatorFont, RevealOrderKey) {
  FakeCell cell;
  cell.row = 2;
  cell.column = 1;
  // The key is row * 10000 + line * 1000 + column * 10 + x: 20000 + 3000 + 10 + 4 = 23014. In the
  // second case the row adds nothing, and 6000 + 50 + 0 = 6050.
  EXPECT_EQ(PixelStatusCalculator::RevealOrderKey(cell, FakePixel{4, 3}), 23014);
  cell.row = 0;
  cell.column = 5;
  EXPECT_EQ(PixelStatusCalculator::RevealOrderKey(cell, FakePixel{0, 6}), 6050);
}

TEST_F(PixelStatusCalculatorFont, RowIsRevealedLineByLineAcrossTheCells) {
  std::vector<FakeCell> row(3);
  for (int32_t column = 0; column < 3; ++column) {
    row[column].row = 2;
    row[column].column = column;
  }
  // Pixels listed bottom-up and out of order on purpose.
  row[0].SetPixels({{2, 3}, {0, 0}, {4, 0}});
  row[1].SetPixels({{4, 3}, {3, 2}, {1, 2}});
  row[2].SetPixels({{0, 3}, {2, 2}});
  row[1].status = CellStatus::Solved;
  // The keys run 20000, 20004, 22011, 22013, 22022, 23002, 23014, 23020. Line comes before column,
  // so the sweep crosses all three cells before it goes down a line.
  const auto ordered = PixelStatusCalculator::CalculateNewPixelsStatusesOrdered(row, font, "LIT");

  std::vector<const FakePixel*> expected = {
      row[0].pointers[1], row[0].pointers[2],  // line 0 of cell 0
      row[1].pointers[2], row[1].pointers[1],  // line 2 of cell 1
      row[2].pointers[1],                      // line 2 of cell 2
      row[0].pointers[0],                      // line 3 of cell 0
      row[1].pointers[0],                      // (4,3) in cell 1: key 23014
      row[2].pointers[0],                      // line 3 of cell 2
  };
  ASSERT_EQ(ordered.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(ordered[i].Pixel, expected[i]) << i;
  // Statuses follow each cell's own solution letter: L, I, T.
  EXPECT_EQ(StatusesOf(ordered),
            (std::vector<PixelStatus>{PixelStatus::Matched, PixelStatus::Unmatched, PixelStatus::Solved,
                                      PixelStatus::Solved, PixelStatus::Matched, PixelStatus::Unknown,
                                      PixelStatus::Solved, PixelStatus::Unknown}));
}

TEST_F(PixelStatusCalculatorFont, EqualKeysKeepTheirOrderAndAnyCellHandleWorks) {
  FakeCell cell;
  // Three pixels share one key, and only their addresses tell them apart. The sort has to be
  // stable to keep them as listed, behind (0,0) with its lower key.
  cell.SetPixels({{1, 0}, {1, 0}, {0, 0}, {1, 0}});
  const std::vector<const FakeCell*> pointers = {&cell};
  const auto ordered = PixelStatusCalculator::CalculateNewPixelsStatusesOrdered(pointers, font, "T");
  ASSERT_EQ(ordered.size(), 4u);
  EXPECT_EQ(ordered[0].Pixel, cell.pointers[2]);
  EXPECT_EQ(ordered[1].Pixel, cell.pointers[0]);
  EXPECT_EQ(ordered[2].Pixel, cell.pointers[1]);
  EXPECT_EQ(ordered[3].Pixel, cell.pointers[3]);

  // The row may hold cells by value, by raw pointer or by unique_ptr. The copied cell is given a
  // single pixel, hence one result.
  std::vector<std::unique_ptr<FakeCell>> owned;
  owned.push_back(std::make_unique<FakeCell>(cell));
  owned.back()->SetPixels({{0, 0}});
  EXPECT_EQ(PixelStatusCalculator::CalculateNewPixelsStatusesOrdered(owned, font, "T").size(), 1u);
}

TEST_F(PixelStatusCalculatorFont, ColumnBeyondTheSolutionFails) {
  std::vector<FakeCell> row(1);
  // LIT has columns 0 to 2, and the font knows all three letters, so the exception can come only
  // from column 3.
  row[0].column = 3;
  row[0].SetPixels({{0, 0}});
  EXPECT_THROW(PixelStatusCalculator::CalculateNewPixelsStatusesOrdered(row, font, "LIT"), std::out_of_range);
}

}  // namespace
}  // namespace Game::Board
