#pragma once

#include <cstdint>

namespace Game::Board {

enum class CellStatus : int32_t {
  Normal = 0,   // empty or being typed
  Checked = 1,  // its row has been checked
  Solved = 2,   // its letter is the solution letter of its column
};

}  // namespace Game::Board
