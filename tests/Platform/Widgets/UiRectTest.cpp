/*
 * Checks where rectangles end up on screen, how a canvas picks its scale, and how tweens move a
 * rectangle's anchors and position. The layout tests build a fixture whose canvas has one unit per
 * pixel, add rectangles to it and compare their world rectangles with numbers worked out by hand.
 * The scale formulas are called directly with screen sizes. Tests that change the screen or run
 * tweens must step frames before they read results, because the canvas and the tweens follow frame
 * by frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Widgets/UiTweens.h"
#include "UiTestSupport.h"

using namespace Platform;
using namespace Platform::Widgets;
using TestSupport::UiFixture;

namespace {

// Compares each component by itself, so a failure names the one that is off; the tolerance absorbs
// float rounding.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3);
  EXPECT_NEAR(actual.y, expected.y, 1e-3);
  EXPECT_NEAR(actual.width, expected.width, 1e-3);
  EXPECT_NEAR(actual.height, expected.height, 1e-3);
}

// On each axis the size is the anchor span times the parent's size, plus sizeDelta. The pivot
// point lies at the pivot's fraction of the way between the anchors, moved by anchoredPosition,
// and the lower-left corner is that point less pivot times size.
struct PlacementCase {
  const char* what;
  Vec2 anchorMin, anchorMax, sizeDelta, anchoredPosition, pivot;
  Rect expected;  // on a 1000 x 2000 canvas of scale 1
};

// Take the last row across: the width is 1000 - 200 = 800, the pivot point is 0.25 of the way
// along the span, at 250, and the left edge is 250 - 0.25 * 800 = 50. In the top bar the pivot is
// at 2000 - 50 = 1950 and is the bar's upper edge, so its y is 1950 - 150 = 1800.
const PlacementCase kPlacements[] = {
    {"fixed size at the centre",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {200, 100},
     {0, 0},
     {0.5f, 0.5f},
     {400, 950, 200, 100}},
    {"stretched over the parent", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0, 1000, 2000}},
    {"stretched with a negative size offset",
     {0, 0},
     {1, 1},
     {-100, -200},
     {0, 0},
     {0.5f, 0.5f},
     {50, 100, 900, 1800}},
    {"stretched, moved", {0, 0}, {1, 1}, {-100, -200}, {30, -40}, {0.5f, 0.5f}, {80, 60, 900, 1800}},
    {"pinned to the top-right corner by its pivot",
     {1, 1},
     {1, 1},
     {300, 100},
     {-20, -30},
     {1, 1},
     {680, 1870, 300, 100}},
    {"a top bar stretched across", {0, 1}, {1, 1}, {0, 150}, {0, -50}, {0.5f, 1}, {0, 1800, 1000, 150}},
    {"a part of the width, pivot lower-left",
     {0.25f, 0.5f},
     {0.75f, 0.5f},
     {0, 80},
     {10, 0},
     {0, 0},
     {260, 1000, 500, 80}},
    {"off-centre pivot on a stretched axis",
     {0, 0.5f},
     {1, 0.5f},
     {-200, 100},
     {0, 0},
     {0.25f, 0.5f},
     {50, 950, 800, 100}},
};

}  // namespace

TEST(UiRect, PlacesItselfInTheCanvasFromAnchorsPivotSizeAndPosition) {
  UiFixture f;
  for (const auto& c : kPlacements) {
    SCOPED_TRACE(c.what);
    UiRect& r = UiFixture::AddRect(*f.canvasObject, c.what, c.anchorMin, c.anchorMax, c.sizeDelta,
                                   c.anchoredPosition, c.pivot);
    ExpectRect(r.GetWorldRect(), c.expected);
    EXPECT_NEAR(r.GetRect().width, c.expected.width, 1e-3);
    // With pivot 0.25 and width 800 the local left edge is -200.
    EXPECT_NEAR(r.GetRect().x, -c.pivot.x * c.expected.width, 1e-3)
        << "the local rectangle has the pivot at 0";
  }
}

TEST(UiRect, NestedRectanglesPlaceThemselvesInTheirParent) {
  UiFixture f;
  UiRect& parent =
      UiFixture::AddRect(*f.canvasObject, "Parent", {0, 0}, {0, 0}, {400, 600}, {100, 200}, {0, 0});
  UiRect& inset = UiFixture::AddFull(parent.GetObject(), "Inset");
  // The insets run left, bottom, right, top: the width becomes 400 - 10 - 30 = 360 and the height
  // 600 - 20 - 40 = 540.
  inset.Stretch(10, 20, 30, 40);
  UiRect& corner = UiFixture::AddRect(parent.GetObject(), "Corner", {1, 0}, {1, 0}, {50, 50}, {}, {1, 0});
  UiRect& grandchild =
      UiFixture::AddRect(inset.GetObject(), "Deep", {0.5f, 1}, {0.5f, 1}, {20, 20}, {}, {0.5f, 1});
  // An object without a rectangle passes its parent's on.
  Object& plain = inset.GetObject().CreateChild("Plain");
  UiRect& underPlain = UiFixture::AddFull(plain, "UnderPlain");

  ExpectRect(parent.GetWorldRect(), {100, 200, 400, 600});
  ExpectRect(inset.GetWorldRect(), {110, 220, 360, 540});
  ExpectRect(corner.GetWorldRect(), {450, 200, 50, 50});
  // The inset's top centre is at (110 + 180, 220 + 540) = (290, 760); a 20 x 20 box hung there by
  // its own top centre starts at (280, 740).
  ExpectRect(grandchild.GetWorldRect(), {280, 740, 20, 20});
  ExpectRect(underPlain.GetWorldRect(), inset.GetWorldRect());
  EXPECT_EQ(grandchild.ParentRect(), &inset);
  EXPECT_EQ(parent.ParentRect(), f.canvasObject->GetComponent<UiRect>());
  EXPECT_EQ(f.canvasObject->GetComponent<UiRect>()->ParentRect(), nullptr);
  EXPECT_EQ(grandchild.GetCanvas(), f.canvas);

  EXPECT_NEAR(inset.OffsetMin().x, 10, 1e-4);
  // The upper offset is measured from the parent's top edge, so an inset of 40 reads as -40.
  EXPECT_NEAR(inset.OffsetMax().y, -40, 1e-4);
}

// At full size the panel spans 300 to 700 across. Halved around its centre at 500 it spans 400 to
// 600, and the child in its lower-left corner shrinks from 100 to 50 and stays in that corner.
TEST(UiRect, ScaleActsAroundThePivotOnTheWholeSubtree) {
  UiFixture f;
  UiRect& panel = UiFixture::AddRect(*f.canvasObject, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400});
  UiRect& child = UiFixture::AddRect(panel.GetObject(), "Child", {0, 0}, {0, 0}, {100, 100}, {}, {0, 0});
  panel.GetObject().transform.localScale = {0.5f, 0.5f, 1};
  ExpectRect(panel.GetWorldRect(), {400, 900, 200, 200});
  ExpectRect(child.GetWorldRect(), {400, 900, 50, 50});
  // The scaled child ends at x 450 and y 950, so these two points lie one pixel either side of its
  // right edge.
  EXPECT_TRUE(child.ContainsScreenPoint({449, 949}));
  EXPECT_FALSE(child.ContainsScreenPoint({451, 949}));
  // The screen point is the panel's pivot, which is the origin of its local space whatever the
  // scale.
  const Vec2 local = panel.ScreenToLocalPoint({500, 1000});
  EXPECT_NEAR(local.x, 0, 1e-4);
  EXPECT_NEAR(local.y, 0, 1e-4);
}

// The scale is the width ratio to the power 1 - match times the height ratio to the power match,
// so 0 follows the width and 1 the height. A 540 x 1920 screen has ratios 0.5 and 1, and halfway
// between them gives the square root of 0.5, not 0.75.
TEST(Canvas, ScaleFollowsWidthOrHeightBlendedInLogSpace) {
  struct Case {
    Vec2 screen, reference;
    float match, expected;
  };
  const Case cases[] = {
      {{1080, 1920}, {1080, 1920}, 0.5f, 1},
      {{2160, 3840}, {1080, 1920}, 0.3f, 2},
      {{1080, 2340}, {1080, 1920}, 0, 1},
      {{1080, 2340}, {1080, 1920}, 1, 2340.0f / 1920.0f},
      {{1080, 2340}, {1080, 1920}, 0.5f, std::sqrt(2340.0f / 1920.0f)},
      {{540, 1920}, {1080, 1920}, 0.5f, std::sqrt(0.5f)},
      {{0, 1920}, {1080, 1920}, 0.5f, 1},  // a screen of no size keeps scale 1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
    EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, c.reference, c.match), c.expected, 1e-5);
  }
}

// Matched by the shorter side, a layout keeps its scale when the screen
// turns, and is at least the reference's shorter side long both ways.
TEST(Canvas, ScaleByTheShorterSideIsTheSameBothWaysRound) {
  struct Case {
    Vec2 screen;
    float expected;
  };
  const Case cases[] = {
      {{1080, 2340}, 1},
      {{2340, 1080}, 1},
      {{600, 600}, 600.0f / 1080},
      {{1536, 2048}, 1536.0f / 1080},
      {{2048, 1536}, 1536.0f / 1080},
      {{1280, 800}, 800.0f / 1080},
      {{0, 800}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
    const float scale = Canvas::ShorterSideScaleFor(c.screen, {1080, 1920});
    EXPECT_NEAR(scale, c.expected, 1e-5);
    // The zero-width row is left out: it keeps scale 1, so its shorter side is 0 units long.
    if (c.screen.x > 0) { EXPECT_GE(std::min(c.screen.x, c.screen.y) / scale, 1080 - 1e-2); }
  }
}

TEST(Canvas, LayoutUnitsMapToPixelsAndTheCanvasRectHoldsItsSize) {
  UiFixture f(2160, 3840);
  // The fixture sets the reference to the screen's own size; a smaller one is needed to get a
  // scale other than 1.
  f.canvas->referenceResolution = {1080, 1920};
  f.Frames(1);
  EXPECT_FLOAT_EQ(f.canvas->ScaleFactor(), 2);
  const UiRect* canvasRect = f.canvasObject->GetComponent<UiRect>();
  ASSERT_NE(canvasRect, nullptr) << "a canvas brings its own rectangle";
  EXPECT_EQ(canvasRect->sizeDelta, (Vec2{1080, 1920}));

  UiRect& box = UiFixture::AddRect(*f.canvasObject, "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {10, 0});
  // In layout units the box is centred at (550, 960) and starts at (500, 910); times 2 that is
  // (1000, 1820) in pixels.
  ExpectRect(box.GetWorldRect(), {1000, 1820, 200, 200});

  // The screen changes (a window resized): the canvas follows next frame.
  f.runtime.GetScreen().width = 1080;
  f.runtime.GetScreen().height = 2340;
  f.canvas->matchWidthOrHeight = 0;
  f.Frames(1);
  EXPECT_EQ(canvasRect->sizeDelta, (Vec2{1080, 2340}));
}

// The anchors are moved to 1 and 2 after the tweens are made, and the tweens end at 0 and 1. Had
// the start been read at creation, the lower anchor would end at 0 - 1 = -1.
TEST(UiTweens, ByTweensStartFromTheValueFoundWhenTheyStart) {
  UiFixture f;
  UiRect& r = UiFixture::AddFull(*f.canvasObject, "Sliding");
  Tween min = UiTweens::AnchorMinBy(r, {0, -1}, 0.5);
  Tween max = UiTweens::AnchorMaxBy(r, {0, -1}, 0.5);
  r.anchorMin = {0, 1};  // moved before the tweens' first frame
  r.anchorMax = {1, 2};
  f.Frames(15);
  EXPECT_GT(r.anchorMin.y, 0);
  EXPECT_LT(r.anchorMin.y, 1);
  f.Frames(20);
  EXPECT_EQ(r.anchorMin, (Vec2{0, 0}));
  EXPECT_EQ(r.anchorMax, (Vec2{1, 1}));
  EXPECT_FALSE(min.IsActive());

  // The returned handles are dropped, and the tweens still run to their targets.
  UiTweens::AnchoredPosition(r, {5, 6}, 0.1);
  UiTweens::AnchorMax(r, {0.5f, 0.5f}, 0.1);
  f.Frames(10);
  EXPECT_EQ(r.anchoredPosition, (Vec2{5, 6}));
  EXPECT_EQ(r.anchorMax, (Vec2{0.5f, 0.5f}));
  (void)max;
}

// The tween lasts a second and only a few frames pass, so it is the destroyed rectangle that ends
// it, not its time running out. A tween that lived on would write to an object that is gone.
TEST(UiTweens, DieWithTheirRectangle) {
  UiFixture f;
  UiRect& r = UiFixture::AddFull(*f.canvasObject, "Doomed");
  Tween t = UiTweens::AnchorMinBy(r, {1, 1}, 1.0);
  f.Frames(2);
  Object::Destroy(r.GetObject());
  f.Frames(2);
  EXPECT_FALSE(t.IsActive());
}
