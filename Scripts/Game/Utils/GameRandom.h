#pragma once

#include <cstdint>

namespace Game::Utils {

// Park–Miller "minimal standard" generator: state = state * 16807 mod
// (2^31 - 1). Deterministic and tiny, for anything that must replay the same
// way on every device.
class GameRandom {
 public:
  static constexpr int64_t Multiplier = 16807;
  static constexpr int64_t Modulus = 2147483647;

  GameRandom() = delete;

  // Draws made since the last Seed.
  static inline int64_t Count = 0;

  // Starts a new sequence. The seed is taken modulo 2^31 - 1; a seed that
  // comes out as 0 is replaced by 1, since 0 would repeat for ever.
  static void Seed(int64_t seed);
  static int64_t GetState();
  // Restores a state read with GetState; normalised like a seed.
  static void SetState(int64_t state);

  // The next state, in 1 .. 2^31 - 2.
  static int64_t Next();
  // min plus a draw modulo (max - min + 1). Throws std::invalid_argument when
  // max < min.
  static int32_t RandomRange(int32_t min, int32_t max);

 private:
  static int64_t Normalise(int64_t value);

  static inline int64_t _state = 1;
};

}  // namespace Game::Utils
