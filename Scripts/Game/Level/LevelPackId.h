#pragma once

#include <cstdint>
#include <string>

namespace Game::Level {

// The values are persisted indirectly (results and saved games store the
// string id), but keep them stable anyway: code iterates in this order.
enum class LevelPackId : int32_t {
  Practice = 0,
  Normal1 = 1,
  Normal2 = 2,
  Normal3 = 3,
  Hard1 = 4,
  Hard2 = 5,
  Hard3 = 6,
  Daily5 = 7,
  Daily5Plus = 8,
  Daily5Pro = 9,
  Daily6 = 10,
  Daily6Plus = 11,
  Daily6Pro = 12,
};

// The enumeration name ("Daily5Plus"), or the decimal value when the value
// has no name, so that error messages stay readable for corrupted values.
std::string ToString(LevelPackId levelPackId);

}  // namespace Game::Level
