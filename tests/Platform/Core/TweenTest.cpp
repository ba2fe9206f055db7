/*
 * Checks the easing curves, single tweens and tween sequences by stepping fixed frames of 1/60 s
 * and reading the animated values back. A tween is made through a Tweens function, adjusted by
 * chained setters, and then driven by the runtime's frames; the returned handle can still be asked
 * about it or kill it after it has ended. A sequence plays tweens, intervals and callbacks along
 * one time line and takes over the tweens given to it. Callbacks refer to locals of the test, so a
 * tween must end before they go out of scope.
 */
#include <gtest/gtest.h>

#include "Platform/Core/Ease.h"
#include "Platform/CoreTestSupport.h"

using namespace Platform;
using TestSupport::RuntimeFixture;

TEST(Eases, EveryCurveHitsItsEndpoints) {
  // Relies on the enum values being contiguous from Linear to InOutBounce; a curve added after
  // InOutBounce would not be covered.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    SCOPED_TRACE(e);
    EXPECT_EQ(EaseValue(static_cast<Ease>(e), 0), 0);
    EXPECT_EQ(EaseValue(static_cast<Ease>(e), 1), 1);
  }
  EXPECT_NEAR(EaseValue(Ease::InOutQuad, 0.5f), 0.5f, 1e-6);
  // Cubing the half that is left gives 1 - 0.5 * 0.5 * 0.5 = 0.875.
  EXPECT_NEAR(EaseValue(Ease::OutCubic, 0.5f), 0.875f, 1e-6);
  EXPECT_NEAR(EaseValue(Ease::InSine, 0.5f), 1 - std::cos(3.14159265f / 4), 1e-6);
}

TEST(Tweens, EndValueIsExactAtTheEnd) {
  RuntimeFixture f;
  Object& o = f.scene->CreateObject("O");
  Tween t = Tweens::LocalMoveX(o, 0.3f, 0.25).SetEase(Ease::InOutCubic);
  bool completed = false;
  t.OnComplete([&] { completed = true; });
  EXPECT_EQ(o.transform.localPosition.x, 0) << "a tween starts with the frame after it was made";
  // 14 frames are 0.233 s of the 0.25 s, so the tween is still under way; the fifteenth frame ends
  // it.
  f.Frames(14);
  EXPECT_TRUE(t.IsActive());
  EXPECT_LT(o.transform.localPosition.x, 0.3f);
  f.Frames(1);
  // Compared exactly: the last frame must set the end value itself, not a sum or an interpolation
  // that comes close to it.
  EXPECT_EQ(o.transform.localPosition.x, 0.3f);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
}

TEST(Tweens, DelayAndRelativeEnd) {
  RuntimeFixture f;
  Object& o = f.scene->CreateObject("O");
  o.transform.localPosition.y = 2;
  // Relative makes the 1 an offset from the starting 2, so the move ends at 3.
  Tween t = Tweens::LocalMoveY(o, 1, 0.1).SetRelative().SetDelay(0.1);
  // Six frames use up the delay of 0.1 s without moving the object, yet the tween already counts
  // as playing. The move takes six more, and the seventh leaves room for rounding.
  f.Frames(6);
  EXPECT_EQ(o.transform.localPosition.y, 2);
  EXPECT_TRUE(t.IsPlaying());
  f.Frames(7);
  EXPECT_EQ(o.transform.localPosition.y, 3);
}

TEST(Tweens, KillWithCompleteLandsOnTheEndState) {
  RuntimeFixture f;
  Object& o = f.scene->CreateObject("O");
  int completions = 0;
  Tween t = Tweens::Scale(o, 2.0f, 1.0).OnComplete([&] { ++completions; });
  f.Frames(3);
  t.Kill(true);
  EXPECT_EQ(o.transform.localScale, (Vec3{2, 2, 2}));
  EXPECT_EQ(completions, 1);
  // The tween is already gone, so killing it again must not run the completion callback a second
  // time.
  t.Kill(true);
  EXPECT_EQ(completions, 1);

  Tween u = Tweens::Scale(o, 5.0f, 1.0);
  f.Frames(3);
  const float mid = o.transform.localScale.x;
  u.Kill();
  f.Frames(3);
  EXPECT_EQ(o.transform.localScale.x, mid) << "a plain kill leaves the value where it is";
}

TEST(Tweens, DestroyedTargetLeavesNoTweenBehind) {
  RuntimeFixture f;
  Object& o = f.scene->CreateObject("O");
  Object& child = o.CreateChild("C");
  Tween a = Tweens::Rotate(child, 90, 1.0);
  // No target of its own, but its callback uses the child.
  TweenSequence s = TweenSequence::Create();
  s.Append(Tweens::LocalMoveX(child, 1, 0.5)).Append(Tweens::LocalMoveX(child, 2, 0.5));
  s.AppendCallback([&child] { child.SetActive(false); });
  f.Frames(2);
  Object::Destroy(o);
  // Destruction takes effect at the end of this frame and takes the child along with its parent,
  // and with the child the tweens that animate it.
  f.Frames(1);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(s.IsActive()) << "a sequence dies with any object it animates";
  f.Frames(60);  // would write into freed memory under AddressSanitizer otherwise
  EXPECT_EQ(f.runtime.GetTweens().Count(), 0u);
}

TEST(Tweens, SequenceAppendJoinAndLoops) {
  RuntimeFixture f;
  Object& o = f.scene->CreateObject("O");
  std::vector<float> xs;
  int completions = 0;
  // The shake of a rejected word: three moves of 0.03 s, eased as a whole,
  // played three times.
  TweenSequence s = TweenSequence::Create(&o);
  s.Append(Tweens::LocalMoveX(o, -0.1f, 0.03).SetEase(Ease::Linear))
      .Append(Tweens::LocalMoveX(o, 0.1f, 0.03).SetEase(Ease::Linear))
      .Append(Tweens::LocalMoveX(o, 0.0f, 0.03).SetEase(Ease::Linear))
      .Join(Tweens::Scale(o, 2.0f, 0.03).SetEase(Ease::Linear));
  s.SetEase(Ease::InOutQuad).SetLoops(3).OnComplete([&] { ++completions; });
  // Counts all the loops, 3 * 0.09 s; passing false gives the length of a single loop.
  EXPECT_NEAR(s.Duration(), 0.27, 1e-9);
  EXPECT_NEAR(s.Duration(false), 0.09, 1e-9);
  // 0.27 s are 16.2 frames, so the sequence ends in frame 17 and the last frames show that the
  // values then stay put.
  for (int i = 0; i < 20; ++i) {
    f.Frames(1);
    xs.push_back(o.transform.localPosition.x);
  }
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(o.transform.localPosition.x, 0);
  EXPECT_EQ(o.transform.localScale.x, 2) << "joined tween ran with the last move";
  for (float x : xs) {
    EXPECT_GE(x, -0.1f - 1e-6f);
    EXPECT_LE(x, 0.1f + 1e-6f);
  }
  // Guards against a sequence that jumps straight to its end, which would also pass the bounds
  // above.
  EXPECT_LT(*std::min_element(xs.begin(), xs.end()), -0.05f);
}

TEST(Tweens, SequenceCallbacksFireOncePerLoop) {
  RuntimeFixture f;
  int calls = 0;
  TweenSequence s = TweenSequence::Create();
  s.AppendInterval(0.05).AppendCallback([&] { ++calls; }).AppendInterval(0.05);
  s.SetLoops(2);
  // Two loops of 0.1 s take 12 frames; the rest would show a callback that fires too often.
  f.Frames(30);
  EXPECT_EQ(calls, 2);
}

TEST(Tweens, ValueThroughGetterAndSetterAndColours) {
  RuntimeFixture f;
  struct Tinted : Component {
    Color color{1, 0, 0, 1};
    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
  };
  auto& tint = f.scene->CreateObject("T").AddComponent<Tinted>();
  Tweens::ColorTo(tint, Color{0, 0, 1, 1}, 0.1).SetEase(Ease::Linear);
  // Starts after the colour tween has ended, as both write the same colour: that one takes 0.1 s
  // and this one waits 0.2 s.
  Tweens::Fade(tint, 0.0f, 0.1).SetDelay(0.2);
  float v = 0;
  // Has no target object whose destruction could end it, so the variable behind the getter and
  // setter must live until both loops are over, after 0.2 s.
  Tweens::To<float>(
      nullptr, [&] { return v; }, [&](const float& x) { v = x; }, 10.0f, 0.1)
      .SetLoops(2, LoopType::Yoyo);
  // Six frames carry the value up to 10, and the seventh is the first one on the way back.
  f.Frames(7);
  EXPECT_EQ(tint.color, (Color{0, 0, 1, 1}));
  EXPECT_GT(v, 5) << "half way into the way back";
  f.Frames(30);
  EXPECT_EQ(tint.color.a, 0);
  EXPECT_EQ(v, 0) << "a yoyo of two loops ends where it began";
}

TEST(Tweens, OvershootingEasesPassTheirEnds) {
  struct Case {
    Ease ease;
    // The run has to go at least as far as these. A 0 for the lowest or a 1 for the highest asks
    // for no overshoot on that side.
    float lowest, highest;  // bounds the run must pass
  };
  const Case cases[] = {{Ease::OutBack, 0, 1.05f}, {Ease::InBack, -0.05f, 1}, {Ease::OutElastic, 0, 1.05f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    RuntimeFixture f;
    Object& o = f.scene->CreateObject("O");
    Tweens::LocalMoveX(o, 1, 1.0).SetEase(c.ease);
    float low = 0, high = 0;
    for (int i = 0; i < 60; ++i) {
      f.Frames(1);
      low = std::min(low, o.transform.localPosition.x);
      high = std::max(high, o.transform.localPosition.x);
    }
    EXPECT_LE(low, c.lowest);
    EXPECT_GE(high, c.highest);
    EXPECT_EQ(o.transform.localPosition.x, 1);
  }
}

TEST(Tweens, CompletingAnEndlessLoopEndsTheCurrentLoop) {
  struct Case {
    LoopType type;
    // 24 frames are 0.4 s, which is 0.15 s into the second loop.
    int frames;  // 24 frames: into the second loop of 0.25 s
    // The second loop of a yoyo runs backwards, so completing it lands on the start value 0, while
    // a restarted loop lands on 1.
    float end;
  };
  for (const Case& c : {Case{LoopType::Restart, 24, 1}, Case{LoopType::Yoyo, 24, 0}}) {
    SCOPED_TRACE(c.type == LoopType::Yoyo ? "yoyo" : "restart");
    RuntimeFixture f;
    Object& o = f.scene->CreateObject("O");
    int completions = 0;
    Tween t = Tweens::LocalMoveX(o, 1, 0.25).SetLoops(-1, c.type).OnComplete([&] { ++completions; });
    f.Frames(c.frames);
    t.Kill(true);
    EXPECT_EQ(o.transform.localPosition.x, c.end);
    EXPECT_EQ(completions, 1);
  }

  RuntimeFixture f;
  std::vector<std::string> fired;
  TweenSequence s = TweenSequence::Create();
  s.AppendCallback([&] { fired.push_back("start"); })
      .AppendInterval(0.25)
      .AppendCallback([&] { fired.push_back("middle"); })
      .AppendInterval(0.25)
      .SetLoops(-1)
      .OnComplete([&] { fired.push_back("complete"); });
  // Ten frames are 0.167 s, so only "start" has fired. Completing plays the rest of this loop,
  // which passes "middle", and must not wrap round to "start" again.
  f.Frames(10);
  s.Kill(true);
  EXPECT_EQ(fired, (std::vector<std::string>{"start", "middle", "complete"})) << "no new loop begins";
}

TEST(Tweens, SequenceCallbacksFireWhereThePlayHeadPasses) {
  RuntimeFixture f;
  std::vector<std::pair<char, int>> fired;
  int frame = 0;
  // The name is copied into the callback, but the frame is held by reference, so what gets
  // recorded is the frame in which the callback fires.
  const auto mark = [&](char name) { return [&fired, &frame, name] { fired.emplace_back(name, frame); }; };
  // One second, played forward, back and forward again.
  TweenSequence s = TweenSequence::Create();
  s.AppendCallback(mark('a')).AppendInterval(0.5).AppendCallback(mark('b')).AppendInterval(0.5);
  s.SetLoops(3, LoopType::Yoyo);
  for (frame = 1; frame <= 200; ++frame) f.Frames(1);
  // The play head passes 'b' at 0.5 s, again at 1.5 s on the way back, and at 2.5 s in the third
  // loop. It meets 'a' at the start and at the turn at 2 s, where it fires once and not for both
  // loops.
  const std::pair<char, int> expected[] = {{'a', 1}, {'b', 30}, {'b', 90}, {'a', 120}, {'b', 150}};
  ASSERT_EQ(fired.size(), std::size(expected));
  for (size_t i = 0; i < fired.size(); ++i) {
    EXPECT_EQ(fired[i].first, expected[i].first) << i;
    EXPECT_NEAR(fired[i].second, expected[i].second, 1)
        << i << ": sums of frame times may end a loop a frame late";
  }

  // Sums of times that miss the end by a last bit still reach the last
  // tween's end.
  for (const auto& [wait, move] : {std::pair{0.01, 0.02}, {0.02, 0.01}, {0.04, 0.05}, {0.03, 0.29}}) {
    SCOPED_TRACE(std::to_string(wait) + " then " + std::to_string(move));
    Object& o = f.scene->CreateObject("O");
    bool moved = false, done = false;
    TweenSequence t = TweenSequence::Create(&o);
    t.AppendInterval(wait).Append(Tweens::LocalMoveX(o, 1, move).OnComplete([&] { moved = true; }));
    t.OnComplete([&] { done = true; });
    // 30 frames are 0.5 s and the longest pair takes 0.32 s, so each sequence is over before the
    // flags its callbacks write to go out of scope.
    f.Frames(30);
    EXPECT_TRUE(done);
    EXPECT_TRUE(moved);
    EXPECT_EQ(o.transform.localPosition.x, 1);
  }
}

TEST(Tweens, SequenceCallbacksMayKillOrGrowTheirSequence) {
  RuntimeFixture f;
  int after = 0;
  TweenSequence killed = TweenSequence::Create();
  killed.AppendInterval(0.1)
      .AppendCallback([&] { killed.Kill(); })
      .AppendCallback([&] { ++after; })
      .AppendInterval(0.1);
  int completions = 0;
  TweenSequence completed = TweenSequence::Create();
  // Completes the sequence at time 0 from its own first callback; the later callback and the
  // completion must each still run just once.
  completed.AppendCallback([&] { completed.Complete(); })
      .AppendInterval(0.1)
      .AppendCallback([&] { ++after; })
      .OnComplete([&] { ++completions; });
  int grown = 0;
  TweenSequence growing = TweenSequence::Create();
  growing.AppendCallback([&] {
    // Adds steps while the sequence is playing. They go behind the interval appended below, so
    // they are due at 0.1 s and not in the frame that adds them.
    for (int i = 0; i < 8; ++i) growing.AppendCallback([&] { ++grown; });
  });
  growing.AppendInterval(0.1);
  f.Frames(20);
  EXPECT_EQ(after, 1) << "only the completed sequence reaches its later callback, once";
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(grown, 8) << "callbacks added on the way run when the play head gets there";
}

TEST(Tweens, NestedTweensEndWithTheirSequence) {
  RuntimeFixture f;
  Object& o = f.scene->CreateObject("O");
  Tween first = Tweens::LocalMoveX(o, 1, 0.1);
  TweenSequence finished = TweenSequence::Create(&o);
  finished.Append(first);
  Tween second = Tweens::LocalMoveY(o, 1, 1.0);
  TweenSequence killed = TweenSequence::Create(&o);
  killed.Append(second);
  // 0.167 s is enough for the first sequence of 0.1 s to finish by itself, while the second one is
  // still running when it is killed.
  f.Frames(10);
  killed.Kill();
  EXPECT_FALSE(finished.IsActive());
  EXPECT_FALSE(first.IsActive());
  EXPECT_FALSE(second.IsActive());

  // Completing what animates an object reaches into sequences of others,
  // which play on without it.
  Object& holder = f.scene->CreateObject("Holder");
  Object& other = f.scene->CreateObject("Other");
  bool completed = false;
  Tween nested = Tweens::LocalMoveX(other, 5, 1.0).OnComplete([&] { completed = true; });
  TweenSequence s = TweenSequence::Create(&holder);
  s.Append(nested).Join(Tweens::LocalMoveX(holder, 5, 1.0));
  f.Frames(3);
  // Ends tweens by the object they animate and not by the sequence that holds them: the nested
  // move jumps to 5 and completes, while the holder's own move keeps the sequence active.
  Tweens::Kill(other, true);
  EXPECT_EQ(other.transform.localPosition.x, 5);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(nested.IsActive());
  EXPECT_TRUE(s.IsActive());
  f.Frames(3);
  EXPECT_EQ(other.transform.localPosition.x, 5) << "the sequence no longer drives it";
}
