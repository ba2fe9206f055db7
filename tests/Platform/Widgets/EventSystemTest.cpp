/*
 * Drives taps, drags and the wheel through the widgets and checks which one reacts. Input fed to
 * the fixture goes to the active event system, a raycast picks the topmost target under the
 * pointer, and the press, drag or tap reaches the button, scroll view or slider found there.
 * Positions count from the bottom left with y upwards, and most expected values follow from the
 * rectangles set up in the test. The drag threshold is shared by the whole process, so a test that
 * changes it must put it back.
 */
#include <gtest/gtest.h>

#include "Platform/Core/Changes.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/Image.h"
#include "Platform/Widgets/Label.h"
#include "Platform/Widgets/Raycaster.h"
#include "Platform/Widgets/RectMask.h"
#include "Platform/Widgets/ScrollView.h"
#include "Platform/Widgets/Slider.h"
#include "Platform/Widgets/UiSystem.h"
#include "UiTestSupport.h"

using namespace Platform;
using namespace Platform::Widgets;
using TestSupport::UiFixture;

namespace {

// A button with an image over a rectangle, counting its taps.
struct CountedButton {
  UiRect* rect;
  Button* button;
  Image* image;
  int taps = 0;
};

// The tap handler keeps a reference to out, so the caller's struct must stay in place as long as
// the button can be tapped; that is why it is filled in rather than returned by value. The
// rectangle's x and y give its lower left corner, measured from that of the parent.
CountedButton& MakeButton(CountedButton& out, Object& parent, const std::string& name, Rect at) {
  out.rect = &UiFixture::AddRect(parent, name, {0, 0}, {0, 0}, {at.width, at.height}, {at.x, at.y}, {0, 0});
  out.image = &out.rect->GetObject().AddComponent<Image>();
  out.button = &out.rect->GetObject().AddComponent<Button>([&out] { ++out.taps; });
  return out;
}

}  // namespace

TEST(Raycast, TheTopmostTargetTakesTheTap) {
  UiFixture f;
  CountedButton under, over, other;
  MakeButton(under, *f.canvasObject, "Under", {100, 100, 400, 400});
  MakeButton(over, *f.canvasObject, "Over", {300, 300, 400, 400});  // later sibling: drawn on top
  Canvas& top = f.AddCanvas("TopCanvas", 5);
  MakeButton(other, top.GetObject(), "OnTopCanvas", {600, 600, 200, 200});
  // A canvas of a higher sort order wins even when made first.
  Canvas& lower = f.AddCanvas("LowerCanvas", -1);
  CountedButton hidden;
  MakeButton(hidden, lower.GetObject(), "Hidden", {0, 0, 1000, 2000});

  // Under spans 100 to 500 on both axes, Over 300 to 700 and the top canvas's button 600 to 800.
  // Each of the three points therefore has a different winner, while the low canvas lies beneath
  // them all.
  f.Tap({200, 200});  // only Under (and the low canvas)
  f.Tap({350, 350});  // Under and Over overlap
  f.Tap({650, 650});  // Over and the button on the top canvas
  EXPECT_EQ(under.taps, 1);
  EXPECT_EQ(over.taps, 1);
  EXPECT_EQ(other.taps, 1);
  EXPECT_EQ(hidden.taps, 0);

  f.Tap({900, 1900});
  EXPECT_EQ(hidden.taps, 1) << "where nothing else is, the lowest canvas gets it";

  // The raycast can be asked directly, without a tap, and names the canvas as well as the object.
  const auto hit = Raycaster::Raycast(f.runtime, {650, 650});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &other.rect->GetObject());
  EXPECT_EQ(hit->canvas, &top);
}

TEST(Raycast, AFullScreenImageBlocksWhatLiesUnderItUnlessItLetsTapsThrough) {
  UiFixture f;
  CountedButton button;
  MakeButton(button, *f.canvasObject, "Button", {100, 100, 200, 200});
  UiRect& backdrop = UiFixture::AddFull(*f.canvasObject, "Backdrop");
  Image& dim = backdrop.GetObject().AddComponent<Image>(Color{0, 0, 0, 0});  // invisible, still blocking
  Label& caption = UiFixture::AddFull(*f.canvasObject, "Caption").GetObject().AddComponent<Label>("Over all");

  f.Tap({150, 150});
  EXPECT_EQ(button.taps, 0);
  EXPECT_TRUE(f.events->IsPointerOverUi());

  // The caption still covers the button here, but its raycastTarget is off by default.
  dim.raycastTarget = false;
  f.Tap({150, 150});
  EXPECT_EQ(button.taps, 1) << "a label does not take taps unless asked to";

  dim.raycastTarget = true;
  backdrop.GetObject().SetActive(false);
  f.Tap({150, 150});
  EXPECT_EQ(button.taps, 2) << "an inactive backdrop blocks nothing";

  caption.raycastTarget = true;
  f.Tap({150, 150});
  EXPECT_EQ(button.taps, 2);

  // Backdrop and caption are both inactive now and the point is clear of the button, so the
  // pointer is over nothing.
  caption.GetObject().SetActive(false);
  f.MoveTo({900, 1900});
  EXPECT_FALSE(f.events->IsPointerOverUi());
}

TEST(Raycast, ACollapsedRectangleCoversNoPoint) {
  // As at the start of a pop-in: scaled to nothing on one axis or both,
  // itself or through its parent.
  struct Case {
    const char* what;
    Vec3 ownScale, parentScale;
  };
  const Case cases[] = {{"both axes", {0, 0, 1}, {1, 1, 1}},
                        {"flat", {1, 0, 1}, {1, 1, 1}},
                        {"thin", {0, 1, 1}, {1, 1, 1}},
                        {"through its parent", {1, 1, 1}, {0, 0, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiFixture f;
    UiRect& parent = UiFixture::AddFull(*f.canvasObject, "Parent");
    CountedButton b;
    MakeButton(b, parent.GetObject(), "Popping", {400, 400, 200, 200});
    b.rect->GetObject().transform.localScale = c.ownScale;
    parent.GetObject().transform.localScale = c.parentScale;
    // The centre and a point near a corner, both inside the button at full size, which spans 400
    // to 600.
    for (const Vec2 at : {Vec2{500, 500}, Vec2{410, 590}}) {
      f.Tap(at);
      EXPECT_FALSE(Raycaster::Raycast(f.runtime, at).has_value());
      EXPECT_FALSE(b.rect->ContainsScreenPoint(at));
    }
    EXPECT_EQ(b.taps, 0);
    // Popped in a little, it takes taps again.
    b.rect->GetObject().transform.localScale = {0.1f, 0.1f, 1};
    parent.GetObject().transform.localScale = {1, 1, 1};
    // The button shrinks towards its lower left corner, its pivot. At a tenth of 200 units it
    // covers 400 to 420, so 405 is inside.
    f.Tap({405, 405});
    EXPECT_EQ(b.taps, 1);
  }
}

TEST(EventSystem, OnlyTheFirstActiveOneHandlesInput) {
  UiFixture f;
  // Made after the fixture's own event system, so it has to stay idle until that one is switched
  // off. If both handled input, one tap would count twice.
  EventSystem& second = f.scene->CreateObject("SceneOwnEventSystem").AddComponent<EventSystem>();
  CountedButton b;
  MakeButton(b, *f.canvasObject, "B", {400, 400, 200, 200});
  f.Tap({500, 500});
  EXPECT_EQ(b.taps, 1);
  EXPECT_EQ(EventSystem::Current(), f.events);

  f.events->GetObject().SetActive(false);
  f.Tap({500, 500});
  EXPECT_EQ(b.taps, 2) << "the other takes over";
  EXPECT_EQ(EventSystem::Current(), &second);

  // Pressed under the second, the first returns: the press is let go, and
  // the release makes no tap from either.
  f.Down({500, 500});
  EXPECT_TRUE(b.button->IsPressed());
  f.events->GetObject().SetActive(true);
  // The change of event system takes effect within a frame; only then is the press let go.
  f.Frames(1);
  EXPECT_FALSE(b.button->IsPressed());
  f.Up({500, 500});
  EXPECT_EQ(b.taps, 2);
}

TEST(Button, ATapCountsOnlyWhenReleasedOnTheSameButtonWithoutADrag) {
  UiFixture f;
  CountedButton a, b;
  MakeButton(a, *f.canvasObject, "A", {100, 100, 200, 200});
  MakeButton(b, *f.canvasObject, "B", {400, 100, 200, 200});
  // A child image without its own handler passes the tap to the button.
  UiFixture::AddRect(a.rect->GetObject(), "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50})
      .GetObject()
      .AddComponent<Image>();

  // The icon is centred on the button and covers 175 to 225, so this press lands on the icon and
  // is passed up to the button.
  f.Down({200, 200});
  EXPECT_TRUE(a.button->IsPressed());
  // The slip of 5 across and 3 up is under 6 units long, below the default drag threshold of 10.
  f.Up({205, 203});
  EXPECT_EQ(a.taps, 1) << "a small slip is still a tap";

  f.Down({150, 150});
  // The button hit by the press and the one under the release differ, so neither counts a tap.
  f.Up({450, 150});
  EXPECT_EQ(a.taps, 1) << "released over another button";
  EXPECT_EQ(b.taps, 0);
  EXPECT_FALSE(a.button->IsPressed());

  a.button->interactable = false;
  f.Tap({200, 200});
  EXPECT_EQ(a.taps, 1);
  // Tints fade in over several frames; 10 are enough for the colour to arrive exactly.
  f.Frames(10);
  EXPECT_EQ(a.image->GetTint(), a.button->disabledColor) << "the disabled tint after its fade";
  a.button->interactable = true;
  f.Down({200, 200});
  f.Frames(10);
  EXPECT_EQ(a.image->GetTint(), a.button->pressedColor);
  f.Up({200, 200});
  f.Frames(10);
  EXPECT_EQ(a.image->GetTint(), a.button->normalColor);
  EXPECT_EQ(a.taps, 2);
}

TEST(Button, LooksPressedOnlyWhileAReleaseWouldTapIt) {
  UiFixture f;
  CountedButton a, b;
  MakeButton(a, *f.canvasObject, "A", {100, 100, 200, 200});
  MakeButton(b, *f.canvasObject, "B", {400, 100, 200, 200});
  // With no fade the tint is complete after one frame, so each position can be checked at once.
  a.button->fadeDuration = 0;
  f.Down({200, 200});
  f.Frames(1);
  EXPECT_EQ(a.image->GetTint(), a.button->pressedColor);
  // A ends at x 300 and B begins at 400, so 350 falls into the gap between them.
  const Vec2 offTheButton[] = {{350, 200}, {500, 200}};  // over nothing, over another button
  for (const Vec2 at : offTheButton) {
    f.MoveTo(at);
    f.Frames(1);
    // The press outlives the pointer's leaving; only the look changes. IsPressed alone therefore
    // does not tell whether a release would tap.
    EXPECT_TRUE(a.button->IsPressed());
    EXPECT_EQ(a.image->GetTint(), a.button->normalColor) << at.x;
    EXPECT_EQ(b.image->GetTint(), b.button->normalColor) << "passing over a button does not press it";
  }
  f.MoveTo({250, 250});
  f.Frames(1);
  EXPECT_EQ(a.image->GetTint(), a.button->pressedColor) << "back on it";
  // The pointer has wandered 300 units by now, but nothing here takes over the drag, so the
  // release on the same button still taps.
  f.Up({250, 250});
  EXPECT_EQ(a.taps, 1);
}

TEST(Button, DestroyedWhilePressedIsForgotten) {
  UiFixture f;
  CountedButton a, b;
  MakeButton(a, *f.canvasObject, "A", {100, 100, 200, 200});
  f.Down({200, 200});
  // The event system still has this button as the pressed one, and has to drop it before the
  // release comes.
  Object::Destroy(a.rect->GetObject());
  f.Frames(1);
  // A button in its place saw no press begin, so the release taps neither.
  MakeButton(b, *f.canvasObject, "B", {100, 100, 200, 200});
  f.Up({200, 200});
  EXPECT_EQ(a.taps, 0);
  EXPECT_EQ(b.taps, 0);
  f.Tap({200, 200});
  EXPECT_EQ(a.taps, 0);
  EXPECT_EQ(b.taps, 1) << "the next press starts afresh";
}

TEST(Button, AHandlerThatDestroysItsButtonIsSafe) {
  UiFixture f;
  UiRect& r = UiFixture::AddRect(*f.canvasObject, "SelfDestroying", {0, 0}, {1, 1}, {0, 0});
  r.GetObject().AddComponent<Image>();
  int taps = 0;
  r.GetObject().AddComponent<Button>([&] {
    ++taps;
    Object::Destroy(r.GetObject());
  });
  f.Tap({500, 500});
  // The button is gone after the first tap, so this one finds nothing to call.
  f.Tap({500, 500});
  EXPECT_EQ(taps, 1);
}

namespace {

// A 1000 x 500 viewport at the bottom of the screen with 1500 units of
// content anchored to its top, and a button on the content.
struct ScrollFixture : UiFixture {
  ScrollView* scroll;
  UiRect* viewport;
  UiRect* content;
  CountedButton onContent;
  CountedButton outside;

  // The content hangs from the viewport's top at 500 and is 1500 high, so it reaches down to
  // -1000. A row at 1300 in the content thus appears at 300. The most it can scroll is 1500 - 500
  // = 1000. The viewport's image gives a press something to hit where there is no row.
  ScrollFixture() {
    viewport = &AddRect(*canvasObject, "Viewport", {0, 0}, {1, 0}, {0, 500}, {0, 0}, {0.5f, 0});
    viewport->GetObject().AddComponent<Image>(Color{0.1f, 0.1f, 0.1f, 1});
    viewport->GetObject().AddComponent<RectMask>();
    scroll = &viewport->GetObject().AddComponent<ScrollView>();
    content = &AddRect(viewport->GetObject(), "Content", {0, 1}, {1, 1}, {0, 1500}, {0, 0}, {0.5f, 1});
    scroll->content = content;
    // At the top, the row lies at 300 to 400 on screen, and the first row
    // at 450 to 500.
    MakeButton(onContent, content->GetObject(), "Row", {0, 1300, 1000, 100});
    MakeButton(outside, content->GetObject(), "FirstRow", {0, 1450, 1000, 50});
  }
  // 0 at the top and growing as the content moves up, to 1000 at the bottom.
  float Offset() const { return content->anchoredPosition.y; }
};

}  // namespace

TEST(ScrollView, DraggingMovesTheContentWithinItsLimitsAndCancelsTheTap) {
  ScrollFixture f;
  // Without inertia the content stops where the finger leaves it, so offsets can be compared
  // exactly.
  f.scroll->inertia = false;
  EXPECT_FLOAT_EQ(f.scroll->VerticalNormalizedPosition(), 1);

  f.Down({500, 100});
  f.MoveTo({500, 105});  // under the threshold: nothing moves yet
  EXPECT_EQ(f.Offset(), 0);
  // The move is 300 - 100 = 200. The 5 units covered before the threshold was passed are included,
  // not lost.
  f.MoveTo({500, 300});
  EXPECT_FLOAT_EQ(f.Offset(), 200) << "the content follows the finger from where it was pressed";
  f.Up({500, 300});
  EXPECT_EQ(f.onContent.taps, 0);

  f.Down({500, 100});
  f.MoveTo({500, 2000});
  f.Up({500, 2000});
  // The drag asks for 200 + 1900 = 2100 and is held at 1000.
  EXPECT_FLOAT_EQ(f.Offset(), 1000) << "no further than the content's bottom";
  EXPECT_FLOAT_EQ(f.scroll->VerticalNormalizedPosition(), 0);

  // The pointer is moved over the viewport first, as the wheel acts on what lies under it. A
  // positive turn goes back towards the top.
  f.Frame([](Input& in) {
    in.FeedPointerMove({500, 250});
    in.FeedWheel(2);
  });
  EXPECT_FLOAT_EQ(f.Offset(), 1000 - 2 * f.scroll->scrollSensitivity);

  f.scroll->JumpToTop();
  EXPECT_FLOAT_EQ(f.Offset(), 0);
  f.Down({500, 400});
  f.MoveTo({500, 100});
  f.Up({500, 100});
  EXPECT_FLOAT_EQ(f.Offset(), 0) << "no gap above the top";

  f.Tap({500, 350});
  EXPECT_EQ(f.onContent.taps, 1);
  // Scrolled to the end, the first row lies above the viewport, where the
  // mask hides it: it can no longer be tapped.
  f.Frame([](Input& in) { in.FeedWheel(-20); });
  // The first row has gone from 450 up to 1450, so the tap at 1475 meets its rectangle but lies
  // far above the viewport, which ends at 500.
  EXPECT_FLOAT_EQ(f.Offset(), 1000);
  f.Tap({500, 1475});
  EXPECT_EQ(f.outside.taps, 0);
}

TEST(ScrollView, GlidesAfterAFlingAndStopsAtTheEnd) {
  ScrollFixture f;
  f.Down({500, 50});
  // One step of 50 units per frame gives the view a steady speed to carry on with after the
  // release.
  for (int y = 100; y <= 300; y += 50) f.MoveTo({500, static_cast<float>(y)});
  f.Up({500, 300});
  const float released = f.Offset();
  f.Frames(3);
  EXPECT_GT(f.Offset(), released);
  // Long enough for the glide to run out; the velocity has to reach exactly 0, not just come near
  // it.
  f.Frames(300);
  EXPECT_EQ(f.scroll->Velocity(), 0);
  EXPECT_LE(f.Offset(), 1000 + 1e-3);
}

TEST(ScrollView, ShortContentStaysAtTheTop) {
  ScrollFixture f;
  // At 300 the content is shorter than the viewport's 500. There is nothing to scroll, so any
  // offset goes back to 0 and the normalized position counts as the top.
  f.content->sizeDelta.y = 300;
  f.content->anchoredPosition.y = 120;
  f.Frames(1);
  EXPECT_EQ(f.Offset(), 0);
  EXPECT_EQ(f.scroll->VerticalNormalizedPosition(), 1);

  // Standing still it rests, and the next change has it clamp again.
  f.Frames(3);
  f.content->anchoredPosition.y = 80;
  // The position is written as a plain field, so the change is announced by hand to wake the
  // resting view.
  Changes::Bump();
  f.Frames(1);
  EXPECT_EQ(f.Offset(), 0);
}

TEST(Slider, PressAndDragSetTheValueFromThePointer) {
  UiFixture f;
  UiRect& track = UiFixture::AddRect(*f.canvasObject, "Track", {0, 0}, {0, 0}, {1000, 100}, {0, 500}, {0, 0});
  track.GetObject().AddComponent<Image>();
  UiRect& fill = UiFixture::AddFull(track.GetObject(), "Fill");
  UiRect& handle = UiFixture::AddRect(track.GetObject(), "Handle", {0, 0}, {0, 1}, {40, 0});
  Slider& slider = track.GetObject().AddComponent<Slider>();
  slider.minValue = 0;
  slider.maxValue = 10;
  slider.wholeNumbers = true;
  slider.fillRect = &fill;
  slider.handleRect = &handle;
  std::vector<float> changes;
  slider.onValueChanged = [&](float v) { changes.push_back(v); };

  // The track is 1000 wide for values 0 to 10, so x 310 means 3.1, rounded to 3. Later 314 still
  // rounds to 3 and is not reported, 690 gives 7, and 2000 is held at 10.
  f.Down({310, 550});
  EXPECT_EQ(slider.Value(), 3);
  f.MoveTo({314, 550});  // a slider drags at once, and rounds to whole numbers
  f.MoveTo({690, 550});
  f.MoveTo({2000, 550});  // beyond the track: the maximum
  f.Up({2000, 550});
  EXPECT_EQ(slider.Value(), 10);
  EXPECT_EQ(changes, (std::vector<float>{3, 7, 10}));
  // The value is shown through anchors: the fill's right edge and the handle sit at the value's
  // share of the range, here 10 of 10.
  EXPECT_EQ(fill.anchorMax.x, 1);
  EXPECT_EQ(handle.anchorMin.x, 1);

  slider.SetValueWithoutNotify(4);
  slider.SetValue(4);
  EXPECT_EQ(changes.size(), 3u) << "neither a silent set nor an unchanged value is reported";
  EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.4f);
  // Below the minimum the value is held at 0, and as that differs from 4 it is reported.
  slider.SetValue(-3);
  EXPECT_EQ(slider.Value(), 0);
  EXPECT_EQ(changes.back(), 0);
}

TEST(UiSystem, DragThresholdDecidesWhenAPressBecomesADrag) {
  ScrollFixture f;
  f.scroll->inertia = false;
  UiSystem::SetDragThreshold(50);
  f.Down({500, 100});
  // A move of 40 would pass the default threshold of 10 but stays under the 50 set here, so the
  // content does not move.
  f.MoveTo({500, 140});
  f.Up({500, 140});
  // Put back before the checks, so that later tests find the default whatever happens below.
  UiSystem::SetDragThreshold(UiSystem::kDefaultDragThreshold);
  EXPECT_EQ(f.Offset(), 0);
  EXPECT_EQ(UiSystem::DragThreshold(), 10);
}
