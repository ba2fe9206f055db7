/*
 * Checks that a keyboard user can reach and work the controls a finger could. The fixture lays out
 * seven buttons, an overlay and a slider at fixed places, then hands a frame rectangle to the
 * focus component. Tests feed key presses through whole frames and read the outcome from the
 * focused target, the frame's place and size, the click counts and the slider's change callback.
 * The click lambdas hold the fixture's address, so a fixture has to stay where it was built.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/Image.h"
#include "Platform/Widgets/Slider.h"
#include "Platform/Widgets/UiTestSupport.h"
#include "Scripts/Engine/Ui/KeyboardFocus.h"

using namespace Platform;
using Engine::Ui::KeyboardFocus;
using TestSupport::UiFixture;

namespace {

// Buttons on a 1000 by 2000 screen whose layout units are pixels:
//
//   A   B   C        (a row near the top)
//       D            (below B)
//   Covered (under an opaque overlay), Off (off screen), Idle (not interactable)
struct FocusFixture : UiFixture {
  // A name enters this map at its first click, so an empty map means that no button was pressed at
  // all.
  std::map<std::string, int> clicks;
  std::map<std::string, Widgets::Button*> buttons;
  Widgets::Slider* slider = nullptr;
  KeyboardFocus* focus = nullptr;
  Widgets::UiRect* frame = nullptr;

  FocusFixture() {
    AddButton("A", {200, 1800});
    AddButton("B", {500, 1810});  // a little off the row's line still reads in it
    AddButton("C", {800, 1800});
    AddButton("D", {500, 1400});
    AddButton("Covered", {500, 1000});
    AddButton("Off", {1500, 1000});
    AddButton("Idle", {200, 1000})->interactable = false;
    Widgets::Canvas& top = AddCanvas("Overlay", 5);
    AddRect(top.GetObject(), "Cover", {0, 0}, {0, 0}, {300, 200}, {500, 1000})
        .GetObject()
        .AddComponent<Widgets::Image>();

    Widgets::UiRect& track = AddRect(*canvasObject, "Volume", {0, 0}, {0, 0}, {600, 80}, {500, 600});
    track.GetObject().AddComponent<Widgets::Image>();
    slider = &track.GetObject().AddComponent<Widgets::Slider>();
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    slider->SetValueWithoutNotify(5);

    Widgets::Canvas& pixels = AddCanvas("FocusCanvas", 10);
    // Starts at 10 by 10, so the 220 by 140 expected later has to come from the focus component.
    frame = &AddRect(pixels.GetObject(), "Frame", {0, 0}, {0, 0}, {10, 10});
    focus = &scene->CreateObject("Focus").AddComponent<KeyboardFocus>();
    focus->frame = frame;
    Frames(1);
  }

  Widgets::Button* AddButton(const std::string& name, Vec2 at) {
    Widgets::UiRect& rect = AddRect(*canvasObject, name, {0, 0}, {0, 0}, {200, 120}, at);
    rect.GetObject().AddComponent<Widgets::Image>();
    auto& button = rect.GetObject().AddComponent<Widgets::Button>([this, name] { ++clicks[name]; });
    buttons[name] = &button;
    return &button;
  }

  // Down and up go into separate frames, so one press takes two frames.
  void Press(Key key) {
    Frame([key](Input& in) { in.FeedKeyDown(key); });
    Frame([key](Input& in) { in.FeedKeyUp(key); });
  }
  // Empty when nothing is focused. A target without a button is taken to hold a slider, which is
  // dereferenced unchecked.
  std::string FocusedName() const {
    const auto t = focus->Focused();
    if (!t) return "";
    return t->button ? t->button->GetObject().GetName() : t->slider->GetObject().GetName();
  }
};

}  // namespace

TEST(KeyboardFocus, TargetsAreWhatATapCouldReachInReadingOrder) {
  FocusFixture f;
  std::vector<std::string> names;
  for (const auto& t : f.focus->Targets())
    names.push_back(t.button ? t.button->GetObject().GetName() : t.slider->GetObject().GetName());
  // B is 10 pixels higher than A and C, so a plain sort by height would put it first. Off spans x
  // 1400 to 1600 on a screen 1000 wide.
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C", "D", "Volume"}));
}

TEST(KeyboardFocus, KeysMoveAVisibleFocusAndReturnPressesLikeATap) {
  FocusFixture f;
  EXPECT_FALSE(f.frame->GetObject().ActiveSelf()) << "no frame before a key";
  f.Press(Key::Return);
  EXPECT_TRUE(f.clicks.empty()) << "Return with nothing in view only shows the focus";
  EXPECT_EQ(f.FocusedName(), "A");
  EXPECT_TRUE(f.frame->GetObject().ActiveSelf());
  // A is centred on (200, 1800) and measures 200 by 120, so its lower left corner is (100, 1740).
  // The frame stands out 10 on each side, which also gives 200 + 20 by 120 + 20.
  EXPECT_EQ(f.frame->anchoredPosition, (Vec2{100 - 10, 1740 - 10}));
  EXPECT_EQ(f.frame->sizeDelta, (Vec2{220, 140}));

  struct Step {
    Key key;
    const char* focused;
  };
  // Each step goes on from the focus the one before it left. Right at the end of the row stays on
  // C, while Tab past the last target wraps round to A.
  const Step steps[] = {{Key::Right, "B"},     {Key::Right, "C"}, {Key::Right, "C"}, {Key::Down, "D"},
                        {Key::Down, "Volume"}, {Key::Up, "D"},    {Key::Up, "B"},    {Key::Left, "A"},
                        {Key::Tab, "B"},       {Key::Tab, "C"},   {Key::Tab, "D"},   {Key::Tab, "Volume"},
                        {Key::Tab, "A"}};
  for (const Step& s : steps) {
    f.Press(s.key);
    EXPECT_EQ(f.FocusedName(), s.focused) << KeyName(s.key);
  }
  f.Press(Key::Right);
  f.Press(Key::Return);
  EXPECT_EQ(f.clicks, (std::map<std::string, int>{{"B", 1}}));

  f.Tap({20, 20});  // the pointer takes over: the frame goes, the focus stays
  EXPECT_FALSE(f.frame->GetObject().ActiveSelf());
  // Had this key also moved the focus, the name would be C.
  f.Press(Key::Right);
  EXPECT_EQ(f.FocusedName(), "B") << "the first key brings it back where it was";
  f.Press(Key::Return);
  EXPECT_EQ(f.clicks["B"], 2);

  // The target is lost at once, without a frame in between; the visible frame is checked after the
  // next one.
  f.buttons["B"]->GetObject().SetActive(false);  // gone from the screen
  EXPECT_FALSE(f.focus->Focused());
  f.Frames(1);
  EXPECT_FALSE(f.frame->GetObject().ActiveSelf());
  f.Press(Key::Down);
  EXPECT_EQ(f.FocusedName(), "A") << "a lost focus starts again at the first";
}

TEST(KeyboardFocus, LeftAndRightMoveAFocusedSliderByOneStep) {
  FocusFixture f;
  std::vector<float> changes;
  f.slider->onValueChanged = [&changes](float v) { changes.push_back(v); };
  // The first Tab shows the focus on A and the other four move it through B, C and D to the
  // slider.
  for (Key key : {Key::Tab, Key::Tab, Key::Tab, Key::Tab, Key::Tab}) f.Press(key);
  ASSERT_EQ(f.FocusedName(), "Volume");
  for (Key key : {Key::Left, Key::Left, Key::Right}) f.Press(key);
  // From 5, two steps left give 4 and 3, and one step right gives 4 again.
  EXPECT_EQ(changes, (std::vector<float>{4, 3, 4}));
  // The slider takes the sideways keys; Up still moves the focus away from it.
  f.Press(Key::Up);
  EXPECT_EQ(f.FocusedName(), "D");
}
