/*
 * Checks named, timed locks: CanLock returns true when it takes a free name and false while that
 * name is held, and IsLocked reports the state. Time moves only through Frames, at a sixtieth of a
 * second a frame, so 0.5 s is 30 frames. The tests take a lock, step, and probe just before and
 * just after its release.
 */
#include "Scripts/Engine/TimedLocks.h"

#include <gtest/gtest.h>

#include "tests/Platform/CoreTestSupport.h"

namespace Engine {
namespace {

struct TimedLocksTest : ::testing::Test, TestSupport::RuntimeFixture {
  TimedLocks& locks = scene->CreateObject("TimedLocks").AddComponent<TimedLocks>();
};

TEST_F(TimedLocksTest, AHalfSecondLockHoldsForThirtyFramesAndNotOneMore) {
  Frames(1);
  EXPECT_TRUE(locks.CanLock("button_click", 0.5f));
  EXPECT_FALSE(locks.CanLock("button_click", 0.5f)) << "a second tap in the same frame";
  EXPECT_TRUE(locks.CanLock("back", 0.5f)) << "names are separate";
  // A refused probe must not restart the lock: these 29 would otherwise push its end past the 30th
  // frame.
  for (int frame = 1; frame < 30; ++frame) {
    Frames(1);
    ASSERT_FALSE(locks.CanLock("button_click", 0.5f)) << "let go after " << frame << " frames";
  }
  Frames(1);
  EXPECT_TRUE(locks.CanLock("button_click", 0.5f)) << "still held after 30 frames";
}

TEST_F(TimedLocksTest, ARefusedLockKeepsItsRemainingTimeAndNamesMatchExactly) {
  Frames(1);
  ASSERT_TRUE(locks.CanLock("statistics", 0.5f));
  Frames(20);
  // A refusal with a longer time neither restarts nor lengthens the lock.
  EXPECT_FALSE(locks.CanLock("statistics", 5.0f));
  EXPECT_TRUE(locks.CanLock("Statistics", 0.5f));
  EXPECT_TRUE(locks.CanLock("statistics ", 0.5f));
  Frames(10);
  EXPECT_TRUE(locks.CanLock("statistics", 0.5f));
}

TEST_F(TimedLocksTest, ALockTakenBeforeTheLocksUpdateInItsFrameIsNotLetGoEarly) {
  // A component that updates ahead of the locks takes one for three frames.
  auto& early = scene->CreateObject("Early").AddComponent<TestSupport::Recorder>();
  TimedLocks& later = scene->CreateObject("LaterLocks").AddComponent<TimedLocks>();
  bool took = false;
  early.onUpdate = [&] {
    if (!took) took = later.CanLock("back", 0.05f);
  };
  Frames(1);
  ASSERT_TRUE(took);
  // The frame that takes the lock is not counted. 0.05 s is three frames, so the lock outlasts
  // these two and ends in the next.
  Frames(2);
  EXPECT_TRUE(later.IsLocked("back"));
  Frames(1);
  EXPECT_FALSE(later.IsLocked("back"));
}

}  // namespace
}  // namespace Engine
