/*
 * Covers four small UI helpers: the drag threshold scaled by screen density, a caption that copies
 * its button's tint, the killing of tweens still in play, and the moving of UI anchors. The
 * threshold is first computed as a pure function and then read back from UiSystem after a
 * component has started. The other tests build objects in a RuntimeFixture scene, step frames and
 * compare the component or transform that should have changed.
 */
#include <gtest/gtest.h>

#include "Platform/CoreTestSupport.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/Image.h"
#include "Platform/Widgets/Label.h"
#include "Platform/Widgets/UiRect.h"
#include "Platform/Widgets/UiSystem.h"
#include "Scripts/Engine/DragThresholdRecalculator.h"
#include "Scripts/Engine/Ui/ButtonColorToTextColor.h"
#include "Scripts/Extensions/TweenExtensions.h"
#include "Scripts/Extensions/UiRectExtensions.h"

using namespace Platform;
using Engine::DragThresholdRecalculator;
using TestSupport::RuntimeFixture;

TEST(DragThresholdRecalculator, ScalesTheThresholdForDenseScreensOnly) {
  struct Case {
    int configured;
    float dpi;
    int expected;
  };
  // The expected values fit configured * dpi / 160, applied only above 160 dpi: 10 * 480 / 160 =
  // 30, and 10 * 420 / 160 = 26.25 gives 26. At 120 dpi the threshold stays 10 instead of
  // shrinking, and zero stays zero.
  const Case cases[] = {{10, 480, 30}, {10, 120, 10}, {10, 160, 10}, {10, 420, 26}, {0, 480, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dpi);
    EXPECT_EQ(DragThresholdRecalculator::ThresholdFor(c.configured, c.dpi), c.expected);
  }

  // Started again (a second start-up scene, a restart in one process), it
  // raises the configured threshold, never the one it raised before.
  {
    RuntimeFixture f;
    f.runtime.GetScreen().dpi = 480;
    for (int run = 1; run <= 2; ++run) {
      SCOPED_TRACE(run);
      // Scaling the already raised value in the second run would give 30 * 3 = 90.
      f.scene->CreateObject("DragThreshold").AddComponent<DragThresholdRecalculator>();
      f.Frames(3);
      EXPECT_EQ(Widgets::UiSystem::DragThreshold(), 30);
    }
  }
  EXPECT_EQ(Widgets::UiSystem::DragThreshold(), Widgets::UiSystem::kDefaultDragThreshold)
      << "gone with its runtime";
}

TEST(ButtonColorToTextColor, FollowsTheButtonsTintFromItsFirstChangeOn) {
  RuntimeFixture f;
  Object& button = f.scene->CreateObject("Button");
  button.AddComponent<Widgets::UiRect>();
  auto& image = button.AddComponent<Widgets::Image>(Color{0.2f, 0.4f, 0.6f, 1});
  auto& tint = button.AddComponent<Widgets::Button>();
  Object& caption = button.CreateChild("Caption");
  auto& label = caption.AddComponent<Widgets::Label>("PLAY", 30, Color{1, 1, 1, 1});
  caption.AddComponent<Engine::Ui::ButtonColorToTextColor>().buttonImage = &image;

  f.Frames(5);
  EXPECT_EQ(label.GetColor(), (Color{1, 1, 1, 1})) << "the button's colour has not changed yet";

  // With no fade the disabled tint is complete at once, so two frames are enough for the caption
  // to pick up the final colour with its alpha of 0.5.
  tint.fadeDuration = 0;
  tint.interactable = false;
  f.Frames(2);
  EXPECT_EQ(label.GetColor(), image.DrawColor());
  EXPECT_NEAR(label.GetColor().a, 0.5f, 1e-6);
}

TEST(TweenExtensions, KillsOnlyWhatIsStillPlayingWithoutCompletingIt) {
  RuntimeFixture f;
  Object& o = f.scene->CreateObject("O");
  // At 0.05 s the second tween needs three frames and is over within the ten below. The first is
  // paused, and a default-made Tween stands for an empty entry, which the kill must tolerate.
  std::vector<Tween> tweens = {Tweens::LocalMoveX(o, 5, 1.0), Tweens::LocalMoveY(o, 5, 0.05), Tween()};
  tweens[0].Pause();
  f.Frames(10);  // the short one has completed
  EXPECT_FALSE(Extensions::TweenExtensions::IsActiveAndPlaying(tweens[0])) << "paused";
  EXPECT_FALSE(Extensions::TweenExtensions::IsActiveAndPlaying(tweens[1])) << "completed";
  EXPECT_FALSE(Extensions::TweenExtensions::IsActiveAndPlaying(tweens[2])) << "empty";
  tweens[0].Play();
  f.Frames(3);
  const float x = o.transform.localPosition.x;
  EXPECT_TRUE(Extensions::TweenExtensions::IsActiveAndPlaying(tweens[0]));
  Extensions::TweenExtensions::KillPlayingTweens(tweens);
  EXPECT_FALSE(tweens[0].IsActive());
  EXPECT_EQ(o.transform.localPosition.x, x) << "stopped where it was, not at its end";
}

TEST(UiRectExtensions, SlideAnchorsAwayAndBackByTheSameDistance) {
  RuntimeFixture f;
  auto& rect = f.scene->CreateObject("Header").AddComponent<Widgets::UiRect>();
  rect.anchorMin = {0, 0.9f};
  rect.anchorMax = {1, 1};
  Extensions::UiRectExtensions::MoveAnchorsBy(rect, {0, 1});
  EXPECT_EQ(rect.anchorMin, (Vec2{0, 1.9f}));
  EXPECT_EQ(rect.anchorMax, (Vec2{1, 2}));
  Extensions::UiRectExtensions::DOAnchorMinBy(rect, {0, -1}, 0.5f).SetEase(Ease::OutCubic);
  Extensions::UiRectExtensions::DOAnchorMaxBy(rect, {0, -1}, 0.5f).SetEase(Ease::OutCubic);
  // The tweens last 30 frames, and one more gets past the end. The anchors went up by 1 and now
  // come down by 1, so 1.9 returns to 0.9 and 2 to 1.
  f.Frames(31);
  EXPECT_NEAR(rect.anchorMin.y, 0.9f, 1e-6);
  EXPECT_NEAR(rect.anchorMax.y, 1, 1e-6);

  // Only the x parts change: the anchors keep the y values the slide left, and the pivot keeps its
  // y of 0.5.
  Extensions::UiRectExtensions::SetAnchorsAndPivotX(rect, 0.2f, 0.4f, 0);
  EXPECT_EQ(rect.anchorMin, (Vec2{0.2f, 0.9f}));
  EXPECT_EQ(rect.anchorMax.x, 0.4f);
  EXPECT_EQ(rect.pivot, (Vec2{0, 0.5f}));
}
