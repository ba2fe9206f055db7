#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Scripts/Game/Level/LevelPackId.h"
#include "Scripts/Game/Level/RevealDirection.h"
#include "Scripts/Game/Level/RevealMode.h"

namespace Game::Level {

// One decoded puzzle.
struct LevelData {
  LevelData(::Game::Level::LevelPackId levelPackId, std::string solution,
            ::Game::Level::RevealMode revealMode, std::vector<RevealDirection> revealDirections)
      : LevelPackId(levelPackId),
        Solution(std::move(solution)),
        RevealMode(revealMode),
        RevealDirections(std::move(revealDirections)) {}

  ::Game::Level::LevelPackId LevelPackId;
  // Upper case; its length is the number of board columns.
  std::string Solution;
  // Always the pack's mode, never read from the file.
  ::Game::Level::RevealMode RevealMode;
  // One per column for Plus and Pro levels, empty for Normal ones.
  std::vector<RevealDirection> RevealDirections;
};

}  // namespace Game::Level
