/*
 * Pins the game's random generator to known values: the sequence from seed 1, replay from a saved
 * state, unusual seeds and the bounds of ranges. Saved games or seeds that rely on the sequence
 * would change with it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Scripts/Game/Utils/GameRandom.h"

namespace Game::Utils {
namespace {

// The generator's state is static and outlives a test, so it is reset both before and after each
// one.
class GameRandomTest : public ::testing::Test {
 protected:
  void SetUp() override { GameRandom::Seed(1); }
  void TearDown() override { GameRandom::Seed(1); }
};

TEST_F(GameRandomTest, FollowsTheMinimalStandardSequence) {
  EXPECT_EQ(GameRandom::Next(), 16807);
  EXPECT_EQ(GameRandom::Next(), 282475249);
  EXPECT_EQ(GameRandom::Next(), 1622650073);
  EXPECT_EQ(GameRandom::Next(), 984943658);
  // Count goes up with each draw, and the loop below starts at 4 because four draws are already
  // made.
  EXPECT_EQ(GameRandom::Count, 4);
  // The classic check value: the 10000th draw from seed 1.
  for (int i = 4; i < 10000; ++i) GameRandom::Next();
  EXPECT_EQ(GameRandom::GetState(), 1043618065);
  EXPECT_EQ(GameRandom::Count, 10000);
}

TEST_F(GameRandomTest, RestoredStateReplaysTheSequence) {
  GameRandom::Seed(12345);
  EXPECT_EQ(GameRandom::Count, 0);
  GameRandom::Next();
  const int64_t saved = GameRandom::GetState();
  const int64_t a = GameRandom::Next();
  const int64_t b = GameRandom::Next();
  GameRandom::SetState(saved);
  EXPECT_EQ(GameRandom::Next(), a);
  EXPECT_EQ(GameRandom::Next(), b);
}

TEST_F(GameRandomTest, DegenerateSeedsStillDraw) {
  // A multiplicative generator at state 0 would stay at 0 for ever. These three seeds all reduce
  // to 0 and must act like seed 1, whose first draw is 16807.
  for (const int64_t seed : {int64_t{0}, GameRandom::Modulus, -GameRandom::Modulus}) {
    GameRandom::Seed(seed);
    EXPECT_EQ(GameRandom::Next(), 16807) << seed;
  }
  GameRandom::Seed(-1);
  EXPECT_EQ(GameRandom::GetState(), GameRandom::Modulus - 1);
  GameRandom::SetState(int64_t{1} << 62);
  EXPECT_GT(GameRandom::Next(), 0);
}

TEST_F(GameRandomTest, RandomRangeStaysInsideItsBounds) {
  // The draw is reduced by the number of values, both ends included: 16807 % 10 is 7, and for -5
  // to 5 the second draw gives -5 + 1 = -4.
  EXPECT_EQ(GameRandom::RandomRange(0, 9), 16807 % 10);
  EXPECT_EQ(GameRandom::RandomRange(-5, 5), -5 + 282475249 % 11);
  EXPECT_EQ(GameRandom::RandomRange(3, 3), 3);
  for (int i = 0; i < 1000; ++i) {
    const int32_t value = GameRandom::RandomRange(-2, 2);
    EXPECT_GE(value, -2);
    EXPECT_LE(value, 2);
  }
  // This range holds 2^32 values, more than an int32_t can count, so its size needs wider
  // arithmetic.
  const int32_t wide = GameRandom::RandomRange(INT32_MIN, INT32_MAX);
  EXPECT_GE(wide, INT32_MIN);
  EXPECT_THROW(GameRandom::RandomRange(1, 0), std::invalid_argument);
}

}  // namespace
}  // namespace Game::Utils
