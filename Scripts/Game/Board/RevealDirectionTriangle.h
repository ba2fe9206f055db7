#pragma once

#include <cstdint>

#include "Platform/Core/Component.h"
#include "Platform/Render/Sprite.h"
#include "Scripts/Game/Level/RevealDirection.h"

namespace Game {
class ScreenPositioner;
}

namespace Game::Board {

// The marker above a column of a Plus or Pro board, pointing at the edge its
// letters are revealed from. Its image points down when unrotated.
class RevealDirectionTriangle : public Platform::Cloneable<RevealDirectionTriangle> {
 public:
  Game::Level::RevealDirection revealDirection = Game::Level::RevealDirection::Top;
  int32_t column = 0;

  // Places, sizes and turns the marker for the current layout.
  void PositionAndRotate();
  // Degrees about the axis into the screen for a direction.
  static float RotationFor(Game::Level::RevealDirection direction);

 protected:
  void Awake() override;
  void Start() override { PositionAndRotate(); }

 private:
  Game::ScreenPositioner* _screenPositioner = nullptr;
  Platform::Render::Sprite* _sprite = nullptr;
};

}  // namespace Game::Board
