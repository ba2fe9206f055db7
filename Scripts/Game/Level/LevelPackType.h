#pragma once

#include <cstdint>

namespace Game::Level {

// The kind of a pack decides how the menus list it and how a finished game
// is treated (replayable practice, numbered progression, one per day).
enum class LevelPackType : int32_t {
  Practice = 0,
  Levels = 1,
  Daily = 2,
};

}  // namespace Game::Level
