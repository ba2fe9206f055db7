/*
 * Checks that marked-up text is split into spans and links, broken into lines and searched for a
 * link at a point in a box. Text goes through MarkupText::Parse into TextLayout::Build with a
 * fixed-width measure, so the expected numbers can be worked out by hand. Points have y growing
 * upwards, so the first line has the largest y.
 */
#include <gtest/gtest.h>

#include "Platform/Render/TextLayout.h"

using namespace Platform;
using namespace Platform::Render;

namespace {

// Ten pixels a byte, twenty between lines, lines sixteen high.
TextLayout Lay(std::string_view text, std::optional<int> wrap) {
  return TextLayout::Build(
      MarkupText::Parse(text), [](std::string_view s) { return 10 * static_cast<int>(s.size()); }, 20, 16,
      wrap);
}

std::vector<std::string> LineTexts(const TextLayout& layout) {
  std::vector<std::string> out;
  for (const auto& line : layout.Lines()) {
    std::string text;
    // A line that crosses the edge of a link has several runs, and their texts carry their own
    // spaces, so plain joining restores the line.
    for (const auto& run : line.runs) text += run.text;
    out.push_back(text);
  }
  return out;
}

}  // namespace

TEST(TextMarkup, FindsNamedLinksAndLeavesOtherTagsAsText) {
  const MarkupText m =
      MarkupText::Parse(R"(See <link="privacy">our policy</link>, <link=mail>mail</link> or <b>x)");
  EXPECT_EQ(m.PlainText(), "See our policy, mail or <b>x");
  EXPECT_EQ(m.links, (std::vector<std::string>{"privacy", "mail"}));
  // The spans are "See ", "our policy", ", ", "mail" and " or <b>x"; the unknown tag does not
  // start a span of its own.
  ASSERT_EQ(m.spans.size(), 5u);
  EXPECT_EQ(m.spans[1].text, "our policy");
  // The number is an index into m.links, and -1 marks text outside a link.
  EXPECT_EQ(m.spans[1].link, 0);
  EXPECT_EQ(m.spans[2].link, -1);
  EXPECT_EQ(m.spans[3].link, 1);

  // The first tag has no closing bracket, the second has an empty name, and the third opens a
  // quote that it does not close.
  for (const char* broken : {"a <link=\"x\" b", "a <link=> b", "a <link=\"x>b"}) {
    SCOPED_TRACE(broken);
    const MarkupText b = MarkupText::Parse(broken);
    EXPECT_EQ(b.PlainText(), broken) << "an unfinished tag is text";
    EXPECT_TRUE(b.links.empty());
  }
}

TEST(TextLayout, WrapsGreedilyByWords) {
  struct Case {
    const char* text;
    std::optional<int> wrap;
    std::vector<std::string> lines;
  };
  // A line may fill the wrap width exactly: "one two" is 7 bytes, 70 pixels. At 35 only 3 letters
  // fit, so ten break as 3, 3, 3 and 1. Spaces at a break or at the end are dropped, leading ones
  // stay.
  const Case cases[] = {
      {"hello world", 200, {"hello world"}},
      {"hello world", 80, {"hello", "world"}},
      {"hello world", std::nullopt, {"hello world"}},
      {"one two three", 70, {"one two", "three"}},
      {"a\n\nb", 100, {"a", "", "b"}},
      {"abcdefghij", 35, {"abc", "def", "ghi", "j"}},  // a word wider than a line breaks anywhere
      {"ab abcdefghij", 50, {"ab", "abcde", "fghij"}},
      {"  indented", 200, {"  indented"}},
      {"wide  ", 200, {"wide"}},
      {"", 100, {}},
      {"x", 1, {"x"}},  // at least one character a line, so that breaking ends
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LineTexts(Lay(c.text, c.wrap)), c.lines);
  }
  const TextLayout two = Lay("hello world", 80);
  // The widest line has 5 bytes, so 50; two lines are one step of 20 plus a height of 16, so 36.
  EXPECT_EQ(two.Width(), 50);
  EXPECT_EQ(two.Height(), 36);
}

TEST(TextLayout, LinksAreFoundWhereTheirWordsLandInTheBox) {
  const TextLayout layout = Lay(R"(Read our <link="privacy">Privacy policy</link> now)", 100);
  ASSERT_EQ(LineTexts(layout), (std::vector<std::string>{"Read our", "Privacy", "policy now"}));
  const auto& last = layout.Lines()[2].runs;
  ASSERT_EQ(last.size(), 2u);
  EXPECT_EQ(last[1].text, " now");
  // "policy" comes first on this line and takes 6 x 10 pixels.
  EXPECT_EQ(last[1].x, 60);

  const Rect box{0, 0, 100, 100};
  using H = HorizontalAlignment;
  using V = VerticalAlignment;
  // Top-aligned lines fill 84-100, 64-80 and 44-60.
  EXPECT_EQ(layout.LinkAt({30, 70}, box, H::Left, V::Top), "privacy");
  EXPECT_EQ(layout.LinkAt({30, 50}, box, H::Left, V::Top), "privacy");
  EXPECT_EQ(layout.LinkAt({30, 90}, box, H::Left, V::Top), std::nullopt);
  EXPECT_EQ(layout.LinkAt({80, 50}, box, H::Left, V::Top), std::nullopt);
  // "Privacy" ends at 70, so the empty rest of its line is not part of the link.
  EXPECT_EQ(layout.LinkAt({75, 70}, box, H::Left, V::Top), std::nullopt);
  // Centred, "Privacy" (70 wide) starts 15 from the left.
  EXPECT_EQ(layout.LinkAt({12, 70}, box, H::Center, V::Top), std::nullopt);
  EXPECT_EQ(layout.LinkAt({18, 70}, box, H::Center, V::Top), "privacy");
  // Middle: the 56-high block spans 22-78.
  EXPECT_EQ(layout.LinkAt({95, 25}, box, H::Right, V::Middle), std::nullopt);
  // Right-aligned, "policy now" fills all 100 pixels of the lowest line, 22-38: "policy" covers
  // 0-60 and " now" the rest.
  EXPECT_EQ(layout.LinkAt({45, 25}, box, H::Right, V::Middle), "privacy");
}
