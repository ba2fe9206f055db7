/*
 * Places a column's marker above the top row and turns it to its reveal direction, using sizes
 * read from ScreenPositioner on each call.
 */
#include "Scripts/Game/Board/RevealDirectionTriangle.h"

#include "Scripts/Game/ScreenPositioner.h"

namespace Game::Board {

using Game::Level::RevealDirection;

void RevealDirectionTriangle::Awake() {
  _screenPositioner = Game::ScreenPositioner::Get();
  _sprite = GetComponent<Platform::Render::Sprite>();
}

float RevealDirectionTriangle::RotationFor(RevealDirection direction) {
  switch (direction) {
    case RevealDirection::Top:
      return 180;
    case RevealDirection::Right:
      // Positive angles turn counter-clockwise, so an image pointing down points right at 90.
      return 90;
    case RevealDirection::Left:
      return -90;
    case RevealDirection::Bottom:
      return 0;
  }
  return 0;
}

void RevealDirectionTriangle::PositionAndRotate() {
  const ScreenPositioner& sp = *_screenPositioner;
  const Platform::Vec2 p = sp.GetCellPosition(static_cast<float>(column), 0.0f);
  Platform::Transform& t = GetObject().transform;
  // Half a cell reaches the top edge of row 0: with a cellSize of 100 and an area of 40, the
  // marker sits 50 + 24 = 74 above the cell's centre.
  t.localPosition = {p.x, p.y + 0.5f * sp.cellSize + 0.6f * sp.directionTriangleAreaSize, 0};
  t.localScale = {sp.directionTriangleSize, sp.directionTriangleSize, 1};
  t.localRotationZ = RotationFor(revealDirection);
}

}  // namespace Game::Board
