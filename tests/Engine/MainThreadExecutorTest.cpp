/*
 * Checks the queue that carries work from other threads to the main one. Tests hand lambdas to
 * RunLater, run a frame to drain them and compare the order in which they wrote to a shared
 * vector. The vector has no lock of its own, so the lambdas may touch it just because they run on
 * the main thread.
 */
#include "Scripts/Engine/MainThreadExecutor.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/Platform/CoreTestSupport.h"

namespace Engine {
namespace {

struct MainThreadExecutorTest : ::testing::Test, TestSupport::RuntimeFixture {
  // The fixture base is constructed before the members, so scene is ready for this initialiser.
  MainThreadExecutor& executor = scene->CreateObject("MainThreadExecutor").AddComponent<MainThreadExecutor>();
  std::vector<std::string> ran;
};

TEST_F(MainThreadExecutorTest, ActionsFromAnotherThreadRunInTheirOrderOnTheNextFrame) {
  const std::thread::id main = std::this_thread::get_id();
  std::vector<std::thread::id> threads;
  std::thread worker([&] {
    for (int i = 0; i < 50; ++i) {
      executor.RunLater([&, i] {
        ran.push_back(std::to_string(i));
        threads.push_back(std::this_thread::get_id());
      });
    }
  });
  // No frame runs before the join, so all 50 actions are waiting when the drain starts.
  worker.join();
  EXPECT_TRUE(ran.empty());
  Frames(1);
  ASSERT_EQ(ran.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(ran[i], std::to_string(i));
  for (const auto& id : threads) EXPECT_EQ(id, main);
  Frames(1);
  EXPECT_EQ(ran.size(), 50u) << "an action ran twice";
  EXPECT_EQ(MainThreadExecutor::Get(), &executor);
}

TEST_F(MainThreadExecutorTest, AnActionQueuedByAnActionRunsInTheSameDrain) {
  executor.RunLater([&] {
    ran.push_back("outer");
    executor.RunLater([&] {
      ran.push_back("inner");
      executor.RunLater([&] { ran.push_back("innermost"); });
    });
  });
  executor.RunLater([&] { ran.push_back("second"); });
  Frames(1);
  // Outer queues inner behind second, and inner queues innermost behind itself; one frame empties
  // the queue, including what was added during it.
  EXPECT_EQ(ran, (std::vector<std::string>{"outer", "second", "inner", "innermost"}));
}

TEST_F(MainThreadExecutorTest, AFailingActionStopsTheDrainAndTheRestRunNextFrame) {
  // With rethrowing off, the failure is counted and printed instead of leaving Frames as an
  // exception.
  runtime.SetRethrowFailures(false);
  executor.RunLater([&] { ran.push_back("first"); });
  executor.RunLater([] { throw std::runtime_error("advert callback failed"); });
  executor.RunLater([&] { ran.push_back("third"); });
  testing::internal::CaptureStderr();
  Frames(1);
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(runtime.FailureCount(), 1);
  EXPECT_NE(printed.find("advert callback failed"), std::string::npos) << printed;
  EXPECT_EQ(ran, std::vector<std::string>{"first"});
  // The lock was let go: another thread can still queue.
  std::thread([&] { executor.RunLater([&] { ran.push_back("from thread"); }); }).join();
  Frames(1);
  // Third kept its place in the queue, so it runs ahead of the action added after the failure.
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "third", "from thread"}));
}

}  // namespace
}  // namespace Engine
