/*
 * Checks the easing curves, then runs tweens and sequences frame by frame on scene objects and
 * plain values. Each tween test builds a runtime, starts its tweens, steps a counted number of
 * frames and compares the value with the end state. The counts matter: durations are in seconds,
 * and the expectations fit steps of a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "Platform/Core/Ease.h"

using namespace Platform;
using TestSupport::RuntimeFixture;

TEST(Eases, EveryCurveHitsItsEndpoints) {
  // Walks the enum by number, so the curves must stay consecutive between these two names. The end
  // points are compared exactly, since a tween has to land on its end value without a rounding
  // error.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    SCOPED_TRACE(e);
    EXPECT_EQ(EaseValue(static_cast<Ease>(e), 0), 0);
    EXPECT_EQ(EaseValue(static_cast<Ease>(e), 1), 1);
  }
  EXPECT_NEAR(EaseValue(Ease::InOutQuad, 0.5f), 0.5f, 1e-6);
  // Half way, the cubic has 1 - 0.5 * 0.5 * 0.5 = 0.875 behind it.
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
  // 0.25 s is 15 frames of a sixtieth, so after 14 the tween is still short of its end and the
  // next one finishes it.
  f.Frames(14);
  EXPECT_TRUE(t.IsActive());
  EXPECT_LT(o.transform.localPosition.x, 0.3f);
  f.Frames(1);
  EXPECT_EQ(o.transform.localPosition.x, 0.3f);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
}

TEST(Tweens, DelayAndRelativeEnd) {
  RuntimeFixture f;
  Object& o = f.scene->CreateObject("O");
  o.transform.localPosition.y = 2;
  // The end is relative to the value at the start: 2 + 1 = 3. The delay takes the first 6 frames
  // and the move the next 6, so the 13 frames stepped below leave one to spare.
  Tween t = Tweens::LocalMoveY(o, 1, 0.1).SetRelative().SetDelay(0.1);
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
  // The tween is already over, so killing it again must not report a second completion.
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
  TweenSequence s = TweenSequence::Create();
  // The sequence itself has no target; only the moves inside it point at the child. Destroying the
  // parent takes the child along, and the sequence has to go too for the count to reach 0.
  s.Append(Tweens::LocalMoveX(child, 1, 0.5)).Append(Tweens::LocalMoveX(child, 2, 0.5));
  f.Frames(2);
  Object::Destroy(o);
  f.Frames(1);
  EXPECT_FALSE(a.IsActive());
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
  // Three loops of three moves: 3 * 3 * 0.03 = 0.27. With false, a single loop is measured, 0.09;
  // the joined scale runs beside the last move and adds nothing.
  EXPECT_NEAR(s.Duration(), 0.27, 1e-9);
  EXPECT_NEAR(s.Duration(false), 0.09, 1e-9);
  // 0.27 s is a little over 16 frames, so 20 cover the whole shake.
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
  // Frames need not fall on the exact peak of -0.1, so half of it is enough to prove that the
  // object really moved.
  EXPECT_LT(*std::min_element(xs.begin(), xs.end()), -0.05f);
}

TEST(Tweens, SequenceCallbacksFireOncePerLoop) {
  RuntimeFixture f;
  int calls = 0;
  TweenSequence s = TweenSequence::Create();
  s.AppendInterval(0.05).AppendCallback([&] { ++calls; }).AppendInterval(0.05);
  s.SetLoops(2);
  // Two loops of 0.1 s end after about 12 frames; the rest would reveal a callback fired too
  // often.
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
  // The delay keeps the fade clear of the colour change, which ends at 0.1 s. Both write the whole
  // colour, so the alpha is still 1 at the first check.
  Tweens::Fade(tint, 0.0f, 0.1).SetDelay(0.2);
  float v = 0;
  // There is no target object here, so the captured value has to live as long as the tween does.
  Tweens::To<float>(nullptr, [&] { return v; }, [&](const float& x) { v = x; }, 10.0f, 0.1).SetLoops(2, LoopType::Yoyo);
  f.Frames(7);
  EXPECT_EQ(tint.color, (Color{0, 0, 1, 1}));
  EXPECT_GT(v, 5) << "half way into the way back";
  f.Frames(30);
  EXPECT_EQ(tint.color.a, 0);
  EXPECT_EQ(v, 0) << "a yoyo of two loops ends where it began";
}
