#pragma once

#include <cstdint>

namespace Game::Results {

// Persisted as a letter ("s", "f", "l"), not as the number.
enum class ResultState : int32_t {
  Started = 0,
  Finished = 1,
  Lost = 2,
};

}  // namespace Game::Results
