// Copies of controls made from a template, and canvases nested in panels.
#include <gtest/gtest.h>

#include "Platform/Core/Object.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/Image.h"
#include "Platform/Widgets/ScrollView.h"
#include "Platform/Widgets/Slider.h"
#include "Platform/Widgets/UiTestSupport.h"

namespace Platform::Widgets {
namespace {

// TEST_F needs a class derived from ::testing::Test, while UiFixture is also made as a plain local
// elsewhere, so the two are joined here. Each test gets its own 1000 x 2000 canvas.
struct TemplateCopyTest : ::testing::Test, TestSupport::UiFixture {};

// References that point inside the copied subtree must move to the copy's matching parts, and a
// reference that points outside it must stay as it was. Both kinds are set up under one row, so a
// single Instantiate call shows the difference.
TEST_F(TemplateCopyTest, ACopiedControlRefersToTheCopysOwnParts) {
  Object& templates = canvasObject->CreateChild("Templates");
  templates.SetActive(false);
  Object& row = AddFull(templates, "Row").GetObject();
  Image& outside = canvasObject->CreateChild("Outside").AddComponent<Image>();

  auto& button = row.CreateChild("Button").AddComponent<Button>();
  button.targetImage = &AddFull(button.GetObject(), "Face").GetObject().AddComponent<Image>();
  auto& other = row.CreateChild("Other").AddComponent<Button>();
  other.targetImage = &outside;  // not part of the template: kept
  auto& slider = row.CreateChild("Slider").AddComponent<Slider>();
  slider.fillRect = &AddFull(slider.GetObject(), "Fill");
  slider.handleRect = &AddFull(slider.GetObject(), "Handle");
  auto& scroll = row.CreateChild("Scroll").AddComponent<ScrollView>();
  scroll.viewport = &AddFull(scroll.GetObject(), "Viewport");
  scroll.content = &AddFull(scroll.viewport->GetObject(), "Content");

  Object& copy = Object::Instantiate(row, canvasObject);
  // Looks a part up by name alone, so names within the row must be unique. "Face" sits under
  // "Button", so the search has to go deeper than direct children. Throwing ends the test with the
  // missing name instead of dereferencing null.
  const auto part = [&copy](const char* path) -> Object& {
    Object* o = copy.FindChild(path);
    if (!o) throw std::runtime_error(path);
    return *o;
  };
  const auto& button2 = *part("Button").GetComponent<Button>();
  EXPECT_EQ(button2.targetImage, part("Face").GetComponent<Image>());
  EXPECT_EQ(part("Other").GetComponent<Button>()->targetImage, &outside);
  const auto& slider2 = *part("Slider").GetComponent<Slider>();
  EXPECT_EQ(slider2.fillRect, part("Fill").GetComponent<UiRect>());
  EXPECT_EQ(slider2.handleRect, part("Handle").GetComponent<UiRect>());
  const auto& scroll2 = *part("Scroll").GetComponent<ScrollView>();
  EXPECT_EQ(scroll2.viewport, part("Viewport").GetComponent<UiRect>());
  EXPECT_EQ(scroll2.content, part("Content").GetComponent<UiRect>());
  // The template keeps its own.
  EXPECT_EQ(slider.fillRect, row.FindChild("Fill")->GetComponent<UiRect>());

  // Destroying the template leaves the copy whole and working.
  Object::Destroy(templates);
  // From here on row, button, slider and scroll refer to destroyed objects; only the copy's parts
  // may be used.
  Frames(2);
  part("Slider").GetComponent<Slider>()->SetValue(0.5f);
  EXPECT_FLOAT_EQ(slider2.fillRect->anchorMax.x, 0.5f);
}

// The panel spans 0.1 to 0.6 of 1000 across and 0.2 to 0.5 of 2000 up, which gives x 100, width
// 500, y 400 and height 600. The row takes the upper half of that: y 700, height 300.
TEST_F(TemplateCopyTest, ACanvasUnderAPanelIsLaidOutInsideIt) {
  UiRect& panel = AddRect(*canvasObject, "Panel", {0.1f, 0.2f}, {0.6f, 0.5f}, {0, 0});
  auto& inner = panel.GetObject().CreateChild("Inner").AddComponent<Canvas>();
  inner.sortOrder = 5;
  UiRect& row = AddRect(inner.GetObject(), "Row", {0, 0.5f}, {1, 1}, {0, 0});
  Frames(1);
  const Rect outer = panel.GetWorldRect();
  EXPECT_EQ(outer.x, 100);
  EXPECT_EQ(outer.width, 500);
  const Rect own = inner.GetObject().GetComponent<UiRect>()->GetWorldRect();
  EXPECT_EQ(own.x, outer.x);
  EXPECT_EQ(own.y, outer.y);
  EXPECT_EQ(own.width, outer.width);
  EXPECT_EQ(own.height, outer.height);
  const Rect r = row.GetWorldRect();
  EXPECT_EQ(r.x, 100);
  EXPECT_EQ(r.width, 500);
  EXPECT_EQ(r.y, outer.y + outer.height / 2);
  EXPECT_EQ(r.height, outer.height / 2);
  EXPECT_EQ(inner.ScaleFactor(), canvas->ScaleFactor());

  // It moves with the panel, and a tap on it lands inside the panel.
  panel.anchoredPosition = {50, 0};
  // A frame has to pass before the nested canvas is read at its new place, 100 + 50 = 150.
  Frames(1);
  EXPECT_EQ(row.GetWorldRect().x, 150);
  int taps = 0;
  row.GetObject().AddComponent<Image>();
  row.GetObject().AddComponent<Button>([&taps] { ++taps; });
  // r was read before the move, so this tap is at (160, 710), still inside the row that now starts
  // at 150. The next one, at x 50, is left of it, so the count stays at one.
  Tap({r.x + 60, r.y + 10});
  Tap({50, r.y + 10});  // where a full-screen canvas would have put it
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace Platform::Widgets
