#pragma once

#include <cstdint>

#include "Scripts/Game/Level/LevelPackId.h"
#include "Scripts/Game/Results/ResultState.h"

namespace Game::Results {

// The outcome of one level. Made once and never changed: the store and its
// callers pass copies around freely.
struct Result {
  Result(::Game::Level::LevelPackId levelPackId, int32_t level, ResultState state, int32_t attempts)
      : LevelPackId(levelPackId), Level(level), State(state), Attempts(attempts) {}

  ::Game::Level::LevelPackId LevelPackId;
  // From 1; for a daily pack the day's level number.
  int32_t Level;
  ResultState State;
  // Guesses entered when the game ended.
  int32_t Attempts;

  bool operator==(const Result&) const = default;
};

}  // namespace Game::Results
