#pragma once

#include "Platform/Core/Component.h"

namespace Game {
class ScreenPositioner;
}
namespace Game::Board {
class Board;
}
namespace Game::Keyboard {
class Keyboard;
}

namespace Game::Utils {

// Lays the game screen out again when the window changes size, so that the
// board, its cells and markers and the keys take their new places. The first
// layout is the one the game controller asks for.
class LayoutRefresher : public Platform::Component {
 public:
  Game::ScreenPositioner* screenPositioner = nullptr;
  Game::Board::Board* board = nullptr;
  Game::Keyboard::Keyboard* keyboard = nullptr;

 protected:
  void RequireReferences(Platform::RequiredReferences& required) const override;
  void Start() override;
  void Update() override;

 private:
  int _width = 0;
  int _height = 0;
  Platform::Rect _safeArea;
};

}  // namespace Game::Utils
