#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Math.h"
#include "Platform/Widgets/UiRect.h"
#include "Scripts/Game/Level/RevealMode.h"

namespace Engine {
class ScreenSafeArea;
}
namespace Game::Keyboard {
class Keyboard;
}
namespace Game::Board {
class Cell;
}

namespace Game {

// Lays out the game screen for the screen's size and safe area and the
// puzzle's size, in world units of the game camera: keyboard and keys, board
// and cells, the pixels in both, and the room for the direction markers.
class ScreenPositioner : public Platform::Component {
 public:
  using Rect = Platform::Rect;

  Rect worldSafeArea;
  float worldWidth = 0;
  Rect boardRect;
  float cellSize = 0;
  float cellHorizontalGap = 0;
  float cellVerticalGap = 0;
  float cellPixelSize = 0;
  float cellPixelGap = 0;
  float cellPixelsX = 0;
  float cellPixelsY = 0;
  float directionTriangleAreaSize = 0;
  float directionTriangleSize = 0;
  Rect keyboardRect;
  float keyboardKeyWidth = 0;
  float keyboardKeyHeight = 0;
  float keyboardKeyHGap = 0;
  float keyboardKeyVGap = 0;
  float keyboardPixelSize = 0;
  float keyboardPixelGap = 0;
  float keyboardPixelsX = 0;
  float keyboardPixelsY = 0;
  std::vector<Rect> keyboardKeysRects;

  // Set when the scene is assembled.
  Platform::Widgets::UiRect* canvas = nullptr;
  Game::Keyboard::Keyboard* keyboard = nullptr;
  Platform::Widgets::UiRect* safeAreaImage = nullptr;
  Platform::Widgets::UiRect* topHeader = nullptr;
  Platform::Widgets::UiRect* bottomBar = nullptr;

  static ScreenPositioner* Get();

  void StartGame(int maxRows, int rows, int columns, Game::Level::RevealMode revealMode);
  void Position();

  const Rect& GetKeyboardKeyRect(int keyIdx) const {
    return keyboardKeysRects.at(static_cast<size_t>(keyIdx));
  }
  Platform::Vec2 GetCellPosition(const Game::Board::Cell& cell) const;
  Platform::Vec2 GetCellPosition(float column, float row) const;
  Rect WorldRectToAnchorRect(const Rect& rect) const;

  int Rows() const { return _rows; }
  int Columns() const { return _columns; }

 protected:
  void RequireReferences(Platform::RequiredReferences& required) const override;
  void Awake() override;

 private:
  void CalculateWorldSafeArea();
  void CalculateTopHeaderWorldHeight();
  void CalculateKeyboard();
  void CalculateKeyboardKeysRects();
  void CalculateKeyboardPixels();
  void CalculateBoard();
  void CalculateCellPixels();
  void PositionGameOverBar();
  // Height and width of the world seen by the game camera.
  float WorldHeight() const;
  float WorldWidth() const;

  Engine::ScreenSafeArea* _screenSafeArea = nullptr;
  float _topHeaderWorldHeight = 0;
  int _maxRows = 5;
  int _rows = 5;
  int _columns = 5;
  Game::Level::RevealMode _revealMode = Game::Level::RevealMode::Normal;
};

}  // namespace Game
