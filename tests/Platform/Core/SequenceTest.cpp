/*
 * Checks how coroutine sequences started on a component advance with the runtime's frames: when a
 * wait resumes, how one sequence awaits another, and what stops them. StartSequence runs a body up
 * to its first wait straight away, and later steps happen as frames are stepped. The bodies write
 * to logs and counters that are locals of the test, reached by pointer or reference, so those
 * locals have to outlive the coroutines. Claim and Worker share one log, which makes the order of
 * destruction visible.
 */
#include <gtest/gtest.h>

#include "Platform/CoreTestSupport.h"

using namespace Platform;
using TestSupport::RuntimeFixture;

namespace {
using Log = std::vector<std::string>;

struct Host : Component {};

// Holds a claim for as long as its coroutine lives.
struct Claim {
  Log* log;
  // Runs when the coroutine frame is destroyed, whether the body finished or was stopped at a
  // wait. A copy of a Claim would log a second release, so it is built in place.
  ~Claim() { log->push_back("released"); }
};

struct Worker : Component {
  Log* log = nullptr;
  // Writes through the log without a null check, so a test sets the log before the worker can be
  // destroyed.
  ~Worker() override { log->push_back("worker freed"); }

  Sequence Hold() {
    Claim claim{log};
    // Ten seconds are 600 frames, far more than the tests step, so a release seen earlier can only
    // come from a stop.
    co_await Wait::Seconds(10);
  }
  Sequence StopItself() {
    Claim claim{log};
    co_await Wait::NextFrame();
    // Called from inside the running step: the coroutine can't be destroyed under its own feet, so
    // the body runs on to the next wait and is dropped there. "resumed" must therefore stay out of
    // the log.
    StopAllSequences();
    log->push_back("step goes on");
    co_await Wait::NextFrame();
    log->push_back("resumed");
  }
};

// The arguments are copied into the coroutine frame, but what the pointer and the reference lead
// to is not, so both must stay alive until the sequence has resumed.
Sequence WaitThenMark(double seconds, uint64_t* resumedFrame, Runtime& rt) {
  co_await Wait::Seconds(seconds);
  *resumedFrame = rt.GetTime().FrameCount();
}
}  // namespace

TEST(Sequences, SecondsResumeOnFirstFrameAtOrAfterTheWait) {
  RuntimeFixture f;
  auto& host = f.scene->CreateObject("H").AddComponent<Host>();
  f.Frames(1);
  const uint64_t start = f.runtime.GetTime().FrameCount();
  uint64_t resumed = 0;
  host.StartSequence(WaitThenMark(0.25, &resumed, f.runtime));
  f.Frames(14);
  EXPECT_EQ(resumed, 0u) << "14 frames are 0.233 s";
  f.Frames(1);
  EXPECT_EQ(resumed, start + 15) << "15 frames of 1/60 s are exactly 0.25 s";
}

TEST(Sequences, NoWaitEndsInTheFrameItBegan) {
  RuntimeFixture f;
  auto& host = f.scene->CreateObject("H").AddComponent<Host>();
  std::vector<uint64_t> frames;
  // A coroutine lambda keeps its captures in the closure object and not in the coroutine frame.
  // The closure therefore needs a name that lives as long as the sequence; a temporary would be
  // gone after the first wait.
  auto seq = [&]() -> Sequence {
    frames.push_back(f.runtime.GetTime().FrameCount());
    co_await Wait::Seconds(0);
    frames.push_back(f.runtime.GetTime().FrameCount());
    co_await Wait::NextFrame();
    frames.push_back(f.runtime.GetTime().FrameCount());
    co_await Wait::Until([] { return true; });
    frames.push_back(f.runtime.GetTime().FrameCount());
    co_await Wait::While([] { return false; });
    frames.push_back(f.runtime.GetTime().FrameCount());
  };
  host.StartSequence(seq());
  f.Frames(6);
  // The first entry is frame 0 because the body starts inside StartSequence. Each of the four
  // waits then costs one frame, even zero seconds or a condition that already holds.
  EXPECT_EQ(frames, (std::vector<uint64_t>{0, 1, 2, 3, 4}));
}

TEST(Sequences, AwaitingAnotherSequenceRunsItToItsEnd) {
  RuntimeFixture f;
  auto& host = f.scene->CreateObject("H").AddComponent<Host>();
  std::vector<std::string> log;
  // The name is taken by value so that the coroutine frame owns its string across the wait.
  auto child = [&](std::string name) -> Sequence {
    log.push_back(name + " begins");
    co_await Wait::NextFrame();
    log.push_back(name + " ends");
  };
  auto parent = [&]() -> Sequence {
    co_await child("one");
    log.push_back("between");
    co_await child("two");
    log.push_back("done");
  };
  host.StartSequence(parent());
  EXPECT_EQ(log, (std::vector<std::string>{"one begins"}));
  // Frame one ends the first child and, with no frame lost in between, resumes the parent and
  // begins the second child. Frame two ends that child and the parent.
  f.Frames(2);
  EXPECT_EQ(
      log, (std::vector<std::string>{"one begins", "one ends", "between", "two begins", "two ends", "done"}));
}

TEST(Sequences, StopWithTheirComponent) {
  RuntimeFixture f;
  int steps = 0;
  auto forever = [&]() -> Sequence {
    for (;;) {
      ++steps;
      co_await Wait::NextFrame();
    }
  };
  Object& o = f.scene->CreateObject("H");
  auto& host = o.AddComponent<Host>();
  host.StartSequence(forever());
  f.Frames(2);
  // One step at the start and one for each of the two frames.
  EXPECT_EQ(steps, 3);
  o.SetActive(false);
  f.Frames(2);
  EXPECT_EQ(steps, 3) << "deactivation stops sequences";
  o.SetActive(true);
  host.StartSequence(forever());
  // Destruction waits for the end of the frame. The restarted sequence makes step 4 at its start
  // and step 5 in the next frame, and is then stopped, so the other two frames add nothing.
  Object::Destroy(o);
  f.Frames(3);
  EXPECT_EQ(steps, 5) << "destruction, at the end of the frame, stops sequences";
}

TEST(Sequences, SequenceMayDeactivateItsOwnObject) {
  RuntimeFixture f;
  Object& o = f.scene->CreateObject("H");
  auto& host = o.AddComponent<Host>();
  bool after = false;
  auto selfStop = [&]() -> Sequence {
    co_await Wait::NextFrame();
    o.SetActive(false);
    after = true;  // runs on to its next wait, then stops
    co_await Wait::NextFrame();
    ADD_FAILURE() << "resumed after deactivation";
  };
  host.StartSequence(selfStop());
  f.Frames(3);
  EXPECT_TRUE(after);
}

TEST(Sequences, FailureStopsTheSequenceAndReachesTheParent) {
  // Uses a plain runtime because the fixture rethrows failures, while here they have to be
  // counted.
  Runtime runtime;
  runtime.RegisterScene("S", [](Scene&) {});
  Scene& scene = runtime.LoadSceneNow("S");
  auto& host = scene.CreateObject("H").AddComponent<Host>();
  bool parentCaught = false;
  auto failing = []() -> Sequence {
    co_await Wait::NextFrame();
    throw std::runtime_error("bad step");
  };
  auto parent = [&]() -> Sequence {
    try {
      co_await failing();
    } catch (const std::runtime_error&) { parentCaught = true; }
  };
  host.StartSequence(parent());
  SequenceId lone = host.StartSequence(failing());
  runtime.Step(1.0 / 60, 1.0 / 60);
  EXPECT_TRUE(parentCaught);
  // The parent handled its child's exception, so only the lone sequence, which has nobody to catch
  // it, counts as a failure.
  EXPECT_EQ(runtime.FailureCount(), 1);
  EXPECT_FALSE(host.IsSequenceRunning(lone));
}

TEST(Sequences, WaitsMayHoldWhatTheyCapture) {
  RuntimeFixture f;
  auto& host = f.scene->CreateObject("H").AddComponent<Host>();
  auto flag = std::make_shared<bool>(false);
  std::weak_ptr<bool> watch = flag;
  bool done = false;
  auto seq = [&done](std::shared_ptr<bool> shared) -> Sequence {
    const auto set = [shared] { return *shared; };
    const auto unset = [shared] { return !*shared; };
    co_await Wait::Until(set);
    co_await Wait::While(unset);
    done = true;
  };
  host.StartSequence(seq(flag));
  f.Frames(2);
  *flag = true;
  // Drops the test's own reference. From here only the coroutine's parameter and the lambdas
  // copied from it keep the flag alive, so the weak pointer expires once they are all destroyed.
  flag.reset();
  f.Frames(3);
  EXPECT_TRUE(done);
  EXPECT_TRUE(watch.expired()) << "the captures die with the sequence's waits";
}

TEST(Sequences, StoppedSequencesReleaseTheirLocalsAtOnce) {
  struct Case {
    const char* how;
    // Lambdas without captures convert to this plain function pointer; a way of stopping that
    // needs captured state would not fit.
    void (*stop)(Worker&, SequenceId);
  };
  const Case cases[] = {
      {"StopSequence", [](Worker& w, SequenceId id) { w.StopSequence(id); }},
      {"StopAllSequences", [](Worker& w, SequenceId) { w.StopAllSequences(); }},
      {"disabled", [](Worker& w, SequenceId) { w.SetEnabled(false); }},
      {"deactivated", [](Worker& w, SequenceId) { w.GetObject().SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Log log;  // outlives the runtime
    RuntimeFixture f;
    auto& worker = f.scene->CreateObject("W").AddComponent<Worker>();
    // Has to come before Hold(), since its Claim copies the pointer when the body first runs.
    worker.log = &log;
    const SequenceId id = worker.StartSequence(worker.Hold());
    f.Frames(1);
    c.stop(worker, id);
    // No frame is stepped after the stop, so the release must have happened within the call
    // itself. The worker is still alive here and has logged nothing.
    EXPECT_EQ(log, (Log{"released"}));
    EXPECT_FALSE(worker.IsSequenceRunning(id));
  }
}

TEST(Sequences, LocalsDieBeforeTheirComponentAndNotUnderTheirOwnStep) {
  Log log;  // outlives the runtime
  RuntimeFixture f;
  Object& o = f.scene->CreateObject("W");
  auto& worker = o.AddComponent<Worker>();
  worker.log = &log;
  worker.StartSequence(worker.StopItself());
  f.Frames(2);
  EXPECT_EQ(log, (Log{"step goes on", "released"}))
      << "the step runs to its next wait, then its coroutine goes";

  log.clear();
  o.SetActive(true);
  worker.StartSequence(worker.Hold());
  Object::Destroy(o);
  // Destroy only marks the object: both the claim and the worker last until the frame ends.
  EXPECT_TRUE(log.empty());
  f.Frames(1);
  // The coroutine goes first, so a local's destructor may still use the component it belongs to.
  EXPECT_EQ(log, (Log{"released", "worker freed"}));
}
