#pragma once

#include <cstdint>

namespace Game::Level {

// How much of each letter one attempt may reveal.
enum class RevealMode : int32_t {
  Normal = 0,
  Plus = 1,
  Pro = 2,
};

}  // namespace Game::Level
