/*
 * Opens games of three packs on four screen shapes and measures the texts drawn in the header.
 * Each text must lie inside its label's rectangle and inside the screen, and no two may overlap. A
 * new harness is built for every pair of screen and level, and measuring starts only after the
 * header has come to rest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Widgets/Label.h"
#include "Platform/Widgets/UiRect.h"
#include "Support/GameHarness.h"

using Platform::Rect;
using TestSupport::GameHarness;

namespace {

constexpr float kSlack = 0.51f;  // rectangles rarely fall on whole pixels

// Allows the inner rectangle to stick out by kSlack on each side, which absorbs rounding to whole
// pixels.
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.xMax() <= outer.xMax() + kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

// Here the slack works the other way: rectangles must cross by more than kSlack on both axes to
// count. Spans 0 to 10 and 9.6 to 20 cross by 0.4 and pass as separate.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.xMax() - kSlack && b.x < a.xMax() - kSlack && a.y < b.yMax() - kSlack &&
         b.y < a.yMax() - kSlack;
}

}  // namespace

// The header's texts (the game's name, a pack's name, the level) stay in
// their own rectangles on narrow and wide screens alike, never over each
// other.
TEST(TopHeaderLayout, TextsFitTheirRectanglesOnEveryScreen) {
  struct Level {
    const char* pack;
    int number;
  };
  const Level levels[] = {{"daily6-plus", 1400}, {"normal1", 50}, {"practice", 1}};
  const std::pair<int, int> screens[] = {{200, 2000}, {1080, 2340}, {2340, 1080}, {720, 720}};
  for (const auto& [width, height] : screens) {
    for (const Level& level : levels) {
      SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " " + level.pack);
      GameHarness game(level.pack, level.number,
                       {width, height, Rect{0, 0, static_cast<float>(width), static_cast<float>(height)}});
      game.Frames(60);  // the header has slid in
      Platform::Object* header = Platform::Object::Find("TopHeader");
      ASSERT_TRUE(header);
      std::vector<Platform::Widgets::Label*> labels;
      header->GetComponentsInChildren(labels);
      ASSERT_GE(labels.size(), 3u);
      std::vector<Rect> drawn;
      for (Platform::Widgets::Label* label : labels) {
        SCOPED_TRACE(label->text);
        // Empty labels are skipped before they are measured, and they do not count towards the
        // three texts required at the end.
        if (label->text.empty()) continue;
        const auto text = label->DrawnTextRect();
        ASSERT_TRUE(text);
        const Rect own = label->GetObject().GetComponent<Platform::Widgets::UiRect>()->GetWorldRect();
        EXPECT_TRUE(Inside(*text, own))
            << "text " << text->x << "," << text->y << " " << text->width << "x" << text->height << " in "
            << own.x << "," << own.y << " " << own.width << "x" << own.height;
        EXPECT_TRUE(Inside(*text, Rect{0, 0, static_cast<float>(width), static_cast<float>(height)}));
        // Comparing with the texts accepted so far covers each pair once.
        for (const Rect& other : drawn) EXPECT_FALSE(Overlap(*text, other));
        drawn.push_back(*text);
      }
      EXPECT_GE(drawn.size(), 3u);
    }
  }
}
