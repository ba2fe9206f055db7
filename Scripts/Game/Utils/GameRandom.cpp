/*
 * Keeps one sequence for the whole program, so each draw by any caller shifts what the others get
 * next.
 */
#include "Scripts/Game/Utils/GameRandom.h"

#include <stdexcept>
#include <string>

namespace Game::Utils {

int64_t GameRandom::Normalise(int64_t value) {
  int64_t reduced = value % Modulus;
  // The remainder takes the sign of value, so -5 becomes 2147483642 here.
  if (reduced < 0) reduced += Modulus;
  return reduced == 0 ? 1 : reduced;
}

void GameRandom::Seed(int64_t seed) {
  _state = Normalise(seed);
  Count = 0;
}

int64_t GameRandom::GetState() { return _state; }

void GameRandom::SetState(int64_t state) { _state = Normalise(state); }

int64_t GameRandom::Next() {
  // The state stays below 2^31, so the product fits in 64 bits.
  _state = _state * Multiplier % Modulus;
  ++Count;
  return _state;
}

// After Seed(1) the first draw is 16807, so a range of 1 to 6 gives 1 + 16807 % 6 = 2.
int32_t GameRandom::RandomRange(int32_t min, int32_t max) {
  if (max < min) {
    throw std::invalid_argument("RandomRange: max " + std::to_string(max) + " is below min " +
                                std::to_string(min));
  }
  // Computed in 64 bits, since max - min can overflow 32.
  const int64_t span = static_cast<int64_t>(max) - min + 1;
  return static_cast<int32_t>(min + Next() % span);
}

}  // namespace Game::Utils
