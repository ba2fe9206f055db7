/*
 * Builds a panel on a canvas, asks the slider to jump at once or to slide over time, runs frames
 * and compares the panel's anchors with worked-out places. Distances are in anchor units, sideways
 * by slideX and up or down by slideY. The panel starts at (0.1, 0.2) to (0.9, 0.8), so an expected
 * anchor is that place plus or minus whole slides.
 */
#include "Scripts/MainMenu/UiRectSlider.h"

#include <gtest/gtest.h>

#include <limits>

#include "Platform/Widgets/UiRect.h"
#include "Platform/Widgets/UiTestSupport.h"

using namespace Platform;
using MainMenu::UiRectSlider;
using TestSupport::UiFixture;

namespace {

// A failed check is reported at these lines and not at the caller's, so the text in what has to
// tell the calls apart.
void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
}

// A canvas laid out for 1080 by 1920, as the menu's is, on a screen of the
// given size.
struct SliderFixture : UiFixture {
  Widgets::UiRect* panel = nullptr;
  UiRectSlider* slider = nullptr;

  SliderFixture(int width, int height, float match, float slideX, float slideY = 0.25f)
      : UiFixture(width, height) {
    canvas->referenceResolution = {1080, 1920};
    canvas->matchWidthOrHeight = match;
    // AddComponent on an active object would otherwise run Awake at once, before slideX and slideY
    // are set below.
    runtime.BeginBatch();  // wakes once set up, as a scene does
    panel = &AddRect(*canvasObject, "Panel", {0.1f, 0.2f}, {0.9f, 0.8f}, {0, 0});
    slider = &panel->GetObject().AddComponent<UiRectSlider>();
    slider->slideX = slideX;
    slider->slideY = slideY;
    runtime.EndBatch();
    Frames(1);
  }
  void Settle() { Frames(40); }  // every 0.5 s slide has ended
};

}  // namespace

// A distance of 0 is replaced by the canvas width divided by 1080. On 1600x900 fitted by height
// the scale is 900 / 1920, so the canvas is 3413.3 units wide and the slide is 3.16.
TEST(UiRectSlider, AZeroSlideXIsOneCanvasWidthInReferenceWidths) {
  struct Case {
    int width, height;
    float match, slideX, expected;
  };
  const Case cases[] = {
      {1080, 2340, 0, 0, 1},                             // the canvas is the reference width
      {1600, 900, 1, 0, (1600.0f * 1920 / 900) / 1080},  // landscape, fitted by height
      {1080, 2340, 1, 0, (1080.0f * 1920 / 2340) / 1080},
      {1080, 2340, 0, 0.3f, 0.3f},  // set with the scene: kept
      {1080, 2340, 0, 1e-39f, 1},   // floating-point noise counts as zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " slideX " +
                 std::to_string(c.slideX));
    SliderFixture f(c.width, c.height, c.match, c.slideX);
    f.slider->MoveLeft();
    EXPECT_NEAR(f.slider->slideX, c.expected, 1e-4);
    ExpectNear(f.panel->anchorMin, {0.1f - c.expected, 0.2f}, "moved left by one slide");
  }
  // The noise limit lies above 7 times the smallest normal float, about 8.2e-38, and below 1e-30.
  EXPECT_TRUE(UiRectSlider::IsZero(0.0f));
  EXPECT_TRUE(UiRectSlider::IsZero(-0.0f));
  EXPECT_TRUE(UiRectSlider::IsZero(7 * std::numeric_limits<float>::min()));
  EXPECT_FALSE(UiRectSlider::IsZero(1e-30f));
}

TEST(UiRectSlider, MovesAndSlidesBothAnchorsFromWhereTheyAre) {
  SliderFixture f(1080, 2340, 0, 0.5f);
  f.slider->SlideLeft(0.5f, Ease::InOutSine);
  f.Frames(15);
  EXPECT_GT(f.panel->anchorMin.x, 0.1f - 0.5f) << "half way";
  EXPECT_LT(f.panel->anchorMin.x, 0.1f);
  f.Settle();
  ExpectNear(f.panel->anchorMin, {-0.4f, 0.2f}, "slid left");
  ExpectNear(f.panel->anchorMax, {0.4f, 0.8f}, "slid left");

  f.slider->MoveRight();  // from the remembered place, not from where it is
  ExpectNear(f.panel->anchorMin, {0.6f, 0.2f}, "one slide right of its place");
  f.slider->SlideLeft(0.5f, Ease::InOutSine);
  f.Settle();
  ExpectNear(f.panel->anchorMin, {0.1f, 0.2f}, "back in place");

  f.slider->MoveDown();
  ExpectNear(f.panel->anchorMin, {0.1f, -0.05f}, "one slide down");
  f.slider->SlideUp(0.5f, Ease::InOutSine);
  f.Settle();
  ExpectNear(f.panel->anchorMax, {0.9f, 0.8f}, "risen back");
  f.slider->SlideDown(0.5f, Ease::InOutSine);
  // On different axes at once: x ends at 0.1 + 0.5 and y at 0.2 - 0.25, so neither slide may undo
  // the other.
  f.slider->SlideRight(0.5f, Ease::InOutSine);
  f.Settle();
  ExpectNear(f.panel->anchorMin, {0.6f, -0.05f}, "two slides at once add up");
}

// Each slide counts in full even when another starts before it ends: from 0.1 the sum is -1 + 1 -
// 1, which gives -0.9. Slides measured from the place reached so far would lose the part still to
// go.
TEST(UiRectSlider, ASlideBackStartedDuringASlideEndsWhereBothBegan) {
  SliderFixture f(1080, 2340, 0, 0);
  f.slider->SlideLeft(0.5f, Ease::InOutSine);
  f.Frames(6);
  f.slider->SlideRight(0.5f, Ease::InOutSine);
  f.Frames(20);
  f.slider->SlideLeft(0.5f, Ease::InOutSine);  // and off again before that ended
  f.Settle();
  ExpectNear(f.panel->anchorMin, {-0.9f, 0.2f}, "one slide left in all");
}
