/*
 * Draws one letter cell of the help pages: a rounded background, an optional triangle above it and
 * the letter as small squares. DrawUi works out the whole layout from the node's rectangle on each
 * call, then asks StatusOf about each lit pixel and ColorOf for the matching colour. StatusOf
 * leaves the question of what a row reveals to the board's own calculator, handing it small local
 * types with the members that rule reads.
 */
#include "Scripts/Game/HelpPanel/HelpCell.h"

#include <algorithm>
#include <vector>

#include "Platform/Render/ShapeMesh.h"
#include "Scripts/Game/Board/PixelStatusCalculator.h"
#include "Scripts/Game/Board/RevealDirectionTriangle.h"
#include "Scripts/Game/PixelFont/PixelFont.h"

namespace Game::HelpPanel {

using Game::Pixels::PixelStatus;

namespace {
// What the reveal rule reads of a cell and a pixel.
struct Pixel {
  int32_t x = 0, y = 0;
};
// StatusOf fills this by position, so the order of the fields must stay in step with the braces
// there.
struct Cell {
  int32_t row = 0, column = 0;
  Game::Level::RevealMode revealMode;
  Game::Level::RevealDirection revealDirection;
  Game::Board::CellStatus status = Game::Board::CellStatus::Checked;
  int32_t GetPixelsWidth() const { return 5; }
  int32_t GetPixelsHeight() const { return 7; }
  const std::vector<Pixel*>& GetPixelsList() const { return pixels; }
  std::vector<Pixel*> pixels;
};
}  // namespace

void HelpCell::Awake() { _pixelFont = Game::PixelFont::PixelFont::Get(GetObject()); }

// The order of the tests matters. A letter equal to the solution is Solved in full before the
// reveal rule is asked, so even a first attempt at row 0 shows no Unknown pixels for it.
PixelStatus HelpCell::StatusOf(int x, int y) const {
  if (!solution) return PixelStatus::Normal;
  if (*solution == letter) return PixelStatus::Solved;
  const Cell cell{row, 0, revealMode, revealDirection, Game::Board::CellStatus::Checked, {}};
  if (!Game::Board::PixelStatusCalculator::CanPixelBeRevealed(cell, Pixel{x, y})) return PixelStatus::Unknown;
  if (!_pixelFont) return PixelStatus::Unknown;
  const auto& lit = _pixelFont->GetPixelsPositions(*solution);
  // A revealed pixel is Matched when the hidden letter lights the same grid position, whatever the
  // guessed letter is.
  const bool there = std::any_of(lit.begin(), lit.end(), [&](const auto& p) { return p.x == x && p.y == y; });
  return there ? PixelStatus::Matched : PixelStatus::Unmatched;
}

Platform::Color HelpCell::ColorOf(PixelStatus status) const {
  switch (status) {
    case PixelStatus::Normal:
      return colors.normal;
    case PixelStatus::NormalChecked:
      return colors.normalChecked;
    case PixelStatus::Unknown:
      return colors.unknown;
    case PixelStatus::Unmatched:
      return colors.unmatched;
    case PixelStatus::Matched:
      return colors.matched;
    case PixelStatus::Solved:
      return colors.solved;
  }
  // Reached only by a value that is none of the enumerators.
  return colors.normal;
}

void HelpCell::DrawUi(Platform::Render::DrawContext& context, const Platform::Widgets::UiNode& node) {
  using Platform::Affine;
  const Platform::Rect r = node.rect;
  // A square cell at the bottom of the rectangle; the marker over it.
  const float markerRoom = showMarker ? r.height * 0.2f : 0;
  // With a marker, a rectangle 100 wide and 120 high gives 24 to the marker and a side of min(100,
  // 96) = 96. Without one the side is 100.
  const float side = std::min(r.width, r.height - markerRoom);
  if (side <= 0) return;
  const Platform::Vec2 centre{r.center().x, r.y + side / 2};
  const auto unit = [&](Platform::Vec2 at, Platform::Vec2 size, float degrees) {
    return node.toScreen * Affine::Compose({at.x, at.y, 0}, {size.x, size.y, 1}, degrees);
  };
  Platform::Render::DrawShape(context, {Platform::Render::Shape::RoundedSquare, 0.12f, nullptr},
                              unit(centre, {side, side}, 0), background);
  if (showMarker) {
    const float m = markerRoom * 0.7f;
    Platform::Render::DrawShape(context, {Platform::Render::Shape::Triangle, 0, nullptr},
                                unit({centre.x, r.y + side + markerRoom / 2}, {m, m},
                                     Game::Board::RevealDirectionTriangle::RotationFor(revealDirection)),
                                markerColor);
  }
  if (!_pixelFont || letter.empty()) return;
  // The glyph's 5 by 7 grid fills most of the cell, as on the board.
  const float pitch = side * 0.78f / 7;
  const float pixel = pitch * 0.84f;
  // This is the centre of the pixel at column 0, row 0. Column 2, row 3 is the middle of the grid
  // and lands exactly on the cell's centre; rows count downwards while y grows upwards, hence the
  // minus below. A side of 100 gives a pitch of about 11.1 and squares of about 9.4, which leaves
  // a thin gap between them.
  const Platform::Vec2 origin{centre.x - pitch * 2, centre.y + pitch * 3};
  for (const auto& p : _pixelFont->GetPixelsPositions(letter)) {
    const Platform::Vec2 at{origin.x + pitch * static_cast<float>(p.x),
                            origin.y - pitch * static_cast<float>(p.y)};
    Platform::Render::DrawShape(context, {Platform::Render::Shape::Square, 0, nullptr},
                                unit(at, {pixel, pixel}, 0), ColorOf(StatusOf(p.x, p.y)));
  }
}

}  // namespace Game::HelpPanel
