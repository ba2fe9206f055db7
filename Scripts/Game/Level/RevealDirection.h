#pragma once

#include <cstdint>

namespace Game::Level {

// The edge of a letter from which Plus and Pro levels reveal pixel lines.
enum class RevealDirection : int32_t {
  Top = 0,
  Bottom = 1,
  Left = 2,
  Right = 3,
};

}  // namespace Game::Level
