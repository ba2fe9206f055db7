#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Tween.h"
#include "Platform/Render/LineOutline.h"
#include "Platform/Render/Sprite.h"
#include "Scripts/Game/Board/CellStatus.h"
#include "Scripts/Game/Level/RevealDirection.h"
#include "Scripts/Game/Level/RevealMode.h"
#include "Scripts/Game/Pixels/Pixels.h"

namespace Game {
class ScreenPositioner;
}

namespace Game::Board {

// One letter cell of the board: an outline while it is being typed, a filled
// background once checked, and the letter as a pixel glyph.
class Cell : public Platform::Cloneable<Cell> {
 public:
  using Status = CellStatus;

  Game::Level::RevealMode revealMode = Game::Level::RevealMode::Normal;
  Game::Level::RevealDirection revealDirection = Game::Level::RevealDirection::Top;
  Platform::Color checkedColor;
  int32_t row = 0;
  int32_t column = 0;
  std::optional<std::string> letter;
  Status status = Status::Normal;

  void SetLetter(const std::string& newLetter);
  void RemoveLetter();
  void PlayCheckAnimation();
  void SetChecked();
  void SetSolved();
  void Shake();
  void StartEnterLetterAnimation();

  const std::vector<Game::Pixels::Pixel*>& GetPixelsList() const { return _pixels->pixels; }
  int32_t GetPixelsWidth() const { return _pixels->width; }
  int32_t GetPixelsHeight() const { return _pixels->height; }

  bool IsShaking() const { return _shaking; }
  // Places and sizes the cell for the current layout.
  void PositionAndSize();
  // The outline of a cell that has not been checked, without background.
  void ShowEmptyLook();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ShowCheckedLook();

  Game::ScreenPositioner* _screenPositioner = nullptr;
  Platform::Render::LineOutline* _border = nullptr;
  Platform::Render::Sprite* _background = nullptr;
  Game::Pixels::Pixels* _pixels = nullptr;
  bool _shaking = false;
  Platform::Tween _enterLetterAnimation;
  Platform::Tween _shakeAnimation;
  Platform::Tween _fadeAnimation;
};

}  // namespace Game::Board
