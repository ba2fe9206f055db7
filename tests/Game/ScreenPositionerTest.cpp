#include <gtest/gtest.h>

#include <cmath>

#include "Support/GameHarness.h"

using TestSupport::GameHarness;

namespace {
GameHarness::Screen Phone() { return {1080, 2340, {0, 0, 1080, 2340}}; }
GameHarness::Screen TallPhone() { return {1080, 2640, {0, 90, 1080, 2460}}; }
GameHarness::Screen SideNotch() { return {2340, 1080, {120, 0, 2100, 1080}}; }
GameHarness::Screen WideDesktop() { return {1920, 1080, {0, 0, 1920, 1080}}; }

std::string LayoutName(const ::testing::TestParamInfo<GameHarness::Screen>& info) {
  static const char* const kNames[] = {"Phone", "TallPhone", "SideNotch", "WideDesktop"};
  return kNames[info.index];
}

float RelError(float a, float b) { return std::fabs(a - b) / std::max(std::fabs(b), 1e-6f); }
}  // namespace

// The relations every layout keeps, on screens of every shape.
class ScreenPositionerLayouts : public ::testing::TestWithParam<GameHarness::Screen> {};

TEST_P(ScreenPositionerLayouts, FitsKeepTheirRelations) {
  GameHarness game("normal1", 1, GetParam());
  const Game::ScreenPositioner& p = game.Positioner();

  // Board and keyboard are centred on the screen's centre line, and the
  // board sits between the keyboard and the header.
  EXPECT_FLOAT_EQ(p.keyboardRect.x, -p.keyboardRect.width / 2);
  EXPECT_FLOAT_EQ(p.boardRect.x, -p.boardRect.width / 2);
  EXPECT_GT(p.boardRect.y, p.keyboardRect.yMax());
  EXPECT_LE(p.boardRect.width, p.worldSafeArea.width * 0.98f + 1e-5f);

  // The cell-pixel fit ends after exactly two steps; the key-pixel fit
  // after one.
  EXPECT_LT(RelError(p.cellPixelSize, 0.8f * (0.8f * p.cellSize / 7)), 1e-5f);
  EXPECT_LT(RelError(p.cellPixelGap, p.cellPixelSize * 0.25f), 1e-5f);
  EXPECT_LT(RelError(-2 * p.cellPixelsX, 6 * p.cellPixelSize), 1e-5f);
  EXPECT_LT(RelError(-2 * p.cellPixelsY, 8.5f * p.cellPixelSize), 1e-5f);
  EXPECT_LT(RelError(p.keyboardPixelSize, 0.9f * (0.55f * p.keyboardKeyHeight / 7)), 1e-5f);
  EXPECT_LT(RelError(p.keyboardPixelGap, p.keyboardPixelSize * 0.1f), 1e-5f);

  // One rectangle per key; rows centred: the second starts (k + gap) / 2 to
  // the right of the first, the third gap / 2.
  ASSERT_EQ(p.keyboardKeysRects.size(), 28u);
  const float k = p.keyboardKeyWidth, gap = p.keyboardKeyHGap;
  EXPECT_EQ(p.keyboardKeyVGap, gap);
  EXPECT_NEAR(p.keyboardKeysRects[10].x - p.keyboardKeysRects[0].x, (k + gap) / 2, 1e-5);
  EXPECT_NEAR(p.keyboardKeysRects[19].x - p.keyboardKeysRects[0].x, gap / 2, 1e-5);
  EXPECT_FLOAT_EQ(p.keyboardKeysRects[19].width, 1.5f * k);
  EXPECT_FLOAT_EQ(p.keyboardKeysRects[0].x, p.keyboardRect.x);
  EXPECT_FLOAT_EQ(p.keyboardKeysRects[0].yMax(), p.keyboardRect.yMax());
  // Either the gap of a width-bound keyboard or that of a height-bound one.
  const bool widthGap = std::fabs(gap - k * 0.15f) < 1e-6f;
  const bool heightGap = std::fabs(gap - p.keyboardKeyHeight * 0.15f) < 1e-6f;
  EXPECT_TRUE(widthGap || heightGap || gap < k * 0.15f) << gap;
  // Even a keyboard that fills its zone keeps off the safe area's lower
  // edge by half a gap.
  EXPECT_GE(p.keyboardRect.y - p.worldSafeArea.y, gap / 2 - 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenPositionerLayouts,
                         ::testing::Values(Phone(), TallPhone(), SideNotch(), WideDesktop()), LayoutName);

TEST(ScreenPositioner, AttemptsChangeTheBoardHeightNotTheCellSize) {
  GameHarness game("normal1", 1);
  const Game::ScreenPositioner five = game.Positioner();
  game.Restart("hard1", 1);
  const Game::ScreenPositioner& four = game.Positioner();
  EXPECT_EQ(four.cellSize, five.cellSize);
  EXPECT_NEAR(five.boardRect.height - four.boardRect.height, five.cellSize, 1e-5);
}

TEST(ScreenPositioner, MarkerRoomOnlyInPlusAndProLevels) {
  GameHarness game("normal1", 1);
  EXPECT_EQ(game.Positioner().directionTriangleAreaSize, 0);
  EXPECT_EQ(game.Positioner().directionTriangleSize, 0);
  game.Restart("daily5-plus", 1);
  const Game::ScreenPositioner& p = game.Positioner();
  EXPECT_FLOAT_EQ(p.directionTriangleAreaSize, 0.5f * p.cellSize);
  EXPECT_FLOAT_EQ(p.directionTriangleSize, 0.25f * p.cellSize);
  // Row 0 sits right under the marker room.
  EXPECT_FLOAT_EQ(p.GetCellPosition(0.0f, 0.0f).y,
                  p.boardRect.yMax() - p.cellSize / 2 - p.directionTriangleAreaSize);
}

TEST(ScreenPositioner, KeyGapFollowsWhatBindsTheKeyboard) {
  {
    GameHarness tall("normal1", 1, TallPhone());
    const auto& p = tall.Positioner();
    EXPECT_FLOAT_EQ(p.keyboardKeyHGap, p.keyboardKeyWidth * 0.15f) << "a width-bound keyboard";
  }
  GameHarness wide("normal1", 1, WideDesktop());
  const auto& p = wide.Positioner();
  EXPECT_FLOAT_EQ(p.keyboardKeyHGap, p.keyboardKeyHeight * 0.15f) << "a height-bound keyboard";
}

TEST(ScreenPositioner, NoRoomForTheBoardCollapsesItAndPlayGoesOn) {
  // A safe area so low that the header reaches below the keyboard's top.
  GameHarness game("normal1", 1, {1080, 2340, {0, 0, 1080, 200}});
  const auto& p = game.Positioner();
  EXPECT_EQ(p.cellSize, 0);
  EXPECT_EQ(p.cellPixelSize, 0);
  EXPECT_FALSE(std::isnan(p.boardRect.y));
  game.TypeWord("VALID");
  game.FinishCheck();
  EXPECT_TRUE(game.Board().IsSolved());
}

TEST(ScreenPositioner, ANewWindowSizeLaysTheScreenOutAgain) {
  GameHarness game("normal1", 1);
  game.TypeWord("CRA", false);
  const float before = game.Positioner().cellSize;
  Platform::Screen& screen = game.Runtime().GetScreen();
  screen.width = 1920;
  screen.height = 1080;
  screen.safeArea = {0, 0, 1920, 1080};
  game.Frames(2);
  const auto& p = game.Positioner();
  EXPECT_NE(p.cellSize, before);
  Game::Board::Cell* cell = game.Board().GetCell(0, 1);
  const Platform::Vec2 expected = p.GetCellPosition(*cell);
  EXPECT_FLOAT_EQ(cell->GetObject().transform.localPosition.x, expected.x);
  EXPECT_FLOAT_EQ(cell->GetObject().transform.localPosition.y, expected.y);
  // Keys are where the new layout says, so taps still land on them.
  game.TypeWord("NE");
  game.FinishCheck();
  EXPECT_EQ(game.Board().tries, 1);
}
