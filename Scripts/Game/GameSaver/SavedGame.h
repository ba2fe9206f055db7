#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Game::GameSaver {

// The checked words of a game in progress, row 0 first.
struct SavedGame {
  int32_t Level = 0;
  std::vector<std::string> Words;
};

}  // namespace Game::GameSaver
