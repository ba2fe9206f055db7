#pragma once

#include <cstdint>
#include <vector>

#include "Scripts/Game/Board/PixelStatusCalculator.h"

namespace TestSupport {

// A lit pixel of a cell, where the status calculator reads it.
struct FakePixel {
  int32_t x = 0;
  int32_t y = 0;
};

// A board cell as the status calculator sees it, owning its pixels so that
// a test or a benchmark builds one in a line. Copies point at their own
// pixels.
struct FakeCell {
  int32_t row = 0;
  int32_t column = 0;
  Game::Level::RevealMode revealMode = Game::Level::RevealMode::Normal;
  Game::Level::RevealDirection revealDirection = Game::Level::RevealDirection::Top;
  Game::Board::CellStatus status = Game::Board::CellStatus::Checked;

  FakeCell() = default;
  FakeCell(const FakeCell& other)
      : row(other.row),
        column(other.column),
        revealMode(other.revealMode),
        revealDirection(other.revealDirection),
        status(other.status) {
    SetPixels(other.owned);
  }
  FakeCell& operator=(const FakeCell& other) {
    if (this == &other) return *this;
    row = other.row;
    column = other.column;
    revealMode = other.revealMode;
    revealDirection = other.revealDirection;
    status = other.status;
    SetPixels(other.owned);
    return *this;
  }

  int32_t GetPixelsWidth() const { return 5; }
  int32_t GetPixelsHeight() const { return 7; }
  const std::vector<FakePixel*>& GetPixelsList() const { return pointers; }

  void SetPixels(const std::vector<FakePixel>& list) {
    owned = list;
    pointers.clear();
    for (FakePixel& pixel : owned) pointers.push_back(&pixel);
  }

  std::vector<FakePixel> owned;
  std::vector<FakePixel*> pointers;
};

}  // namespace TestSupport
