#include <gtest/gtest.h>

#include <string>

#include "Platform/Widgets/Label.h"
#include "UiTestSupport.h"

using namespace Platform;
using namespace Platform::Widgets;
using TestSupport::UiFixture;

namespace {

bool Inside(const Rect& inner, const Rect& outer) {
  constexpr float kSlack = 0.51f;  // rectangles rarely fall on whole pixels
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.xMax() <= outer.xMax() + kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

// The size the text takes fits the size of the rectangle.
bool Fits(const Rect& text, const Rect& rect) {
  return text.width <= rect.width + 0.5f && text.height <= rect.height + 0.5f;
}

struct LabelFixture : UiFixture {
  Label& Make(Vec2 size, std::string text, bool wrap) {
    UiRect& rect = AddRect(*canvasObject, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, size);
    Label& label = rect.GetObject().AddComponent<Label>(std::move(text), 40);
    label.wrap = wrap;
    label.shrinkToFit = true;
    label.minFontSize = 10;
    return label;
  }
  static Rect RectOf(Label& label) { return label.GetObject().GetComponent<UiRect>()->GetWorldRect(); }
};

TEST(Label, ShrinkToFitDrawsTheLargestSizeThatFits) {
  struct Case {
    const char* text;
    Vec2 size;
    bool wrap;
    bool shrinks;
  };
  const Case cases[] = {
      {"Short", {400, 80}, false, false},
      {"A caption far too long for its box", {300, 80}, false, true},
      {"A caption far too long for its box", {300, 80}, true, true},  // two lines do not fit the height
      {"Wraps onto lines", {300, 200}, true, false},
      {"Tall", {400, 30}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    LabelFixture f;
    Label& label = f.Make(c.size, c.text, c.wrap);
    const float drawn = label.DrawnFontSize();
    const auto text = label.DrawnTextRect();
    ASSERT_TRUE(text);
    EXPECT_TRUE(Inside(*text, LabelFixture::RectOf(label)));
    EXPECT_EQ(drawn < 40, c.shrinks) << drawn;
    if (!c.shrinks) continue;
    // One size more and it would not fit.
    label.shrinkToFit = false;
    label.fontSize = drawn + 1;
    EXPECT_FALSE(Fits(*label.DrawnTextRect(), LabelFixture::RectOf(label)));
  }
}

// The search starts from where the text would fit if it scaled with its
// size: over boxes of many widths and heights, on one line and wrapped, it
// must still end on the size that trying every size from the largest down
// finds.
TEST(Label, ShrinkToFitFindsWhatTryingEverySizeFinds) {
  for (const bool wrap : {false, true}) {
    for (float width = 40; width <= 420; width += 47) {
      for (const float height : {24.0f, 45.5f, 90.0f}) {
        SCOPED_TRACE(testing::Message() << "wrap " << wrap << ", " << width << " x " << height);
        LabelFixture f;
        Label& label = f.Make({width, height}, "Current streak of wins", wrap);
        const float fitted = label.DrawnFontSize();
        label.shrinkToFit = false;
        float expected = 10;
        for (int size = 40; size > 10; --size) {
          label.fontSize = static_cast<float>(size);
          if (Fits(*label.DrawnTextRect(), LabelFixture::RectOf(label))) {
            expected = static_cast<float>(size);
            break;
          }
        }
        EXPECT_FLOAT_EQ(fitted, expected);
      }
    }
  }
}

TEST(Label, ShrinkToFitStopsAtTheSmallestSizeAndFollowsTheText) {
  LabelFixture f;
  Label& label = f.Make({80, 60}, "Much too long to fit at any size", false);
  EXPECT_FLOAT_EQ(label.DrawnFontSize(), 10);
  EXPECT_FALSE(Inside(*label.DrawnTextRect(), LabelFixture::RectOf(label))) << "it overflows, still drawn";
  label.text = "Ok";
  EXPECT_FLOAT_EQ(label.DrawnFontSize(), 40);
  label.shrinkToFit = false;
  label.text = "Much too long to fit at any size";
  EXPECT_FLOAT_EQ(label.DrawnFontSize(), 40) << "without the option the size is kept";
  label.text = "";
  EXPECT_FALSE(label.DrawnTextRect());
}

}  // namespace
