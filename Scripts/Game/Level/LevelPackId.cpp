/*
 * Turns a pack value into its enumeration name by using it as an index, so the table must list the
 * names in the enum's numeric order, starting at 0.
 */
#include "Scripts/Game/Level/LevelPackId.h"

#include <array>
#include <string_view>

namespace Game::Level {

std::string ToString(LevelPackId levelPackId) {
  static constexpr std::array<std::string_view, 13> names = {
      "Practice", "Normal1",    "Normal2",   "Normal3", "Hard1",      "Hard2",     "Hard3",
      "Daily5",   "Daily5Plus", "Daily5Pro", "Daily6",  "Daily6Plus", "Daily6Pro",
  };
  const auto value = static_cast<int32_t>(levelPackId);
  if (value >= 0 && static_cast<size_t>(value) < names.size()) return std::string(names[value]);
  return std::to_string(value);
}

}  // namespace Game::Level
