/*
 * Builds the help dialog: a dimmed container holding a card with a scrolling viewport and a footer
 * of buttons. WritePages composes the pages in reading order with PageWriter, which puts one part
 * under another through chained calls; the pictures are rows of HelpCell components, not stored
 * images. Each finished page is inactive and its address goes into the panel's page list, so the
 * panel can show one at a time. The container is inactive too when the builder returns.
 */
#include "Scenes/HelpPages.h"

#include <string>
#include <utility>
#include <vector>

#include "Platform/Widgets/RectMask.h"
#include "Platform/Widgets/ScrollView.h"
#include "Scenes/UiBuild.h"
#include "Scripts/Engine/Colors/Palette.h"
#include "Scripts/Engine/Ui/FitInParent.h"
#include "Scripts/Engine/Ui/Icons.h"
#include "Scripts/Game/HelpPanel/HelpCell.h"
#include "Scripts/Game/HelpPanel/HelpPanel.h"

namespace Scenes {
namespace {

using Game::Level::RevealDirection;
using Game::Level::RevealMode;
using Platform::Color;
using Platform::Object;
using Platform::Vec2;
using Platform::Render::HorizontalAlignment;
namespace Icons = Engine::Ui::Icons;
namespace Widgets = Platform::Widgets;
namespace Palette = Engine::Colors::Palette;
using namespace Scenes::UiBuild;

constexpr Vec2 kCardSize{840, 1240};
constexpr float kPageWidth = 760;
constexpr float kFooter = 190;
constexpr float kTapSize = 150;  // as the game screen's buttons
// The part of the close button that reaches over the page: 150 less the 40 between the card's edge
// and the page's, so 110. Taken off both sides, it leaves a title 760 - 220 = 540 wide.
constexpr float kTitleInset = kTapSize - (kCardSize.x - kPageWidth) / 2;

// One letter of a picture: what was typed, against which hidden letter,
// in which attempt and mode.
struct Letter {
  // Not explicit, and with defaults after the first value, so that pictures can be written as
  // plain nested lists of letters. The row counts attempts from 0: the cell captioned "1st" has
  // row 0.
  Letter(std::string letter, std::string solution = "", int row = 0, RevealMode mode = RevealMode::Normal,
         RevealDirection direction = RevealDirection::Top, bool marker = false)
      : letter(std::move(letter)),
        solution(std::move(solution)),
        row(row),
        mode(mode),
        direction(direction),
        marker(marker) {}

  std::string letter;
  std::string solution;  // empty: typed, not yet checked
  int row = 0;
  RevealMode mode = RevealMode::Normal;
  RevealDirection direction = RevealDirection::Top;
  bool marker = false;
};

// Stacks a page's parts from the top down and sizes the page to them.
class PageWriter {
 public:
  // The page hangs from its top edge and starts with no height; Finish sets it once the parts are
  // known. The scheme is kept by reference, so it must outlive the writer.
  PageWriter(Object& content, int number, const Engine::Colors::ColorScheme& scheme)
      : scheme_(scheme),
        page_(Rect(content, "Page" + std::to_string(number), {0.5f, 1}, {0.5f, 1}, {kPageWidth, 0}, {0, 0},
                   {0.5f, 1})) {}

  // Clear of the close button in the card's corner on either side, so
  // that it stays centred; a long title shrinks.
  PageWriter& Title(const std::string& text) {
    auto& row = Full(Place(90).GetObject(), "Title");
    row.SetOffsetMin({kTitleInset, 0});
    row.SetOffsetMax({-kTitleInset, 0});
    auto& label = Text(row, text, 54, Palette::Text, true);
    label.wrap = false;
    label.shrinkToFit = true;
    label.minFontSize = 36;
    return Gap(10);
  }
  // The height is chosen by the caller, not measured from the text, so a longer text needs a
  // larger one to stay clear of the next part.
  PageWriter& Paragraph(const std::string& text, float height) {
    auto& label = Text(Place(height), text, 38, Palette::BodyText, false, HorizontalAlignment::Left);
    label.verticalAlignment = Platform::Render::VerticalAlignment::Top;
    label.lineSpacing = 1.1f;
    return Gap(20);
  }
  // A row of cells, centred; captions under them when given.
  PageWriter& Cells(const std::vector<Letter>& letters, float side,
                    const std::vector<std::string>& captions = {}) {
    // One marker is enough to make the whole row a quarter higher, so its cells keep a common
    // height: a side of 150 gives 187.5.
    const bool markers =
        std::any_of(letters.begin(), letters.end(), [](const Letter& l) { return l.marker; });
    const float height = markers ? side * 1.25f : side;
    auto& row = Place(height);
    const float step = side * 1.12f;
    // Centres the row around 0 and needs at least one letter. Five cells of side 100 have a step
    // of 112 and centres at -224, -112, 0, 112 and 224.
    const float first = -step * static_cast<float>(letters.size() - 1) / 2;
    for (size_t i = 0; i < letters.size(); ++i) {
      auto& r = UiBuild::Rect(row.GetObject(), "Cell", {0.5f, 0}, {0.5f, 0}, {side, height},
                              {first + step * static_cast<float>(i), 0}, {0.5f, 0});
      auto& cell = r.GetObject().AddComponent<Game::HelpPanel::HelpCell>();
      const Letter& l = letters[i];
      cell.letter = l.letter;
      if (!l.solution.empty()) cell.solution = l.solution;
      cell.row = l.row;
      cell.revealMode = l.mode;
      cell.revealDirection = l.direction;
      cell.showMarker = l.marker;
      cell.colors = scheme_.pixelStatus;
      cell.background = l.solution.empty() ? scheme_.tileBackground.normal : scheme_.checkedColor;
      cell.markerColor = Palette::Subtle;
    }
    // The captions get their own part below the cells and reuse first and step, so caption i
    // stands under cell i. There should be no more of them than letters.
    if (!captions.empty()) {
      auto& under = Place(50);
      for (size_t i = 0; i < captions.size(); ++i) {
        TextRect(under.GetObject(), "Caption", {0.5f, 0.5f}, {0.5f, 0.5f}, {step, 50},
                 {first + step * static_cast<float>(i), 0}, captions[i], 28, Palette::Subtle);
      }
    }
    return Gap(30);
  }
  // A colour square and what it means.
  PageWriter& Legend(Color color, const std::string& text) {
    auto& line = Place(70);
    auto& swatch = UiBuild::Rect(line.GetObject(), "Swatch", {0, 0.5f}, {0, 0.5f}, {44, 44}, {30, 0});
    swatch.GetObject().AddComponent<Widgets::Image>(color).raycastTarget = false;
    auto& words = UiBuild::Rect(line.GetObject(), "Meaning", {0, 0}, {1, 1}, {0, 0});
    words.SetOffsetMin({80, 0});
    auto& label = Text(words, text, 34, Palette::BodyText, false, HorizontalAlignment::Left);
    label.lineSpacing = 1.0f;
    return Gap(8);
  }
  PageWriter& Gap(float height) {
    y_ += height;
    return *this;
  }
  // Adds 40 below the last part. The first page comes to 860: 30 at the top, 100 for the title,
  // two paragraphs of 150, three rows of 130 and this 40. The returned rect belongs to the page's
  // object, not to the writer, so its address stays good after the temporary writer is gone.
  Widgets::UiRect& Finish() {
    page_.sizeDelta.y = y_ + 40;
    page_.GetObject().SetActive(false);
    return page_;
  }

 private:
  Widgets::UiRect& Place(float height) {
    // y_ grows downwards while positions grow upwards, hence the minus sign. The part is placed
    // first, and only then does y_ move past it.
    auto& r = UiBuild::Rect(page_.GetObject(), "Part", {0, 1}, {1, 1}, {0, height}, {0, -y_}, {0.5f, 1});
    y_ += height;
    return r;
  }

  const Engine::Colors::ColorScheme& scheme_;
  Widgets::UiRect& page_;
  float y_ = 30;
};

// A space gives an empty letter, so five spaces draw a row of five blank tiles.
std::vector<Letter> Typed(const std::string& word) {
  std::vector<Letter> letters;
  for (char c : word) letters.push_back({c == ' ' ? "" : std::string(1, c), "", 0});
  return letters;
}

void WritePages(Object& content, const Engine::Colors::ColorScheme& scheme,
                std::vector<Widgets::UiRect*>& pages) {
  const auto& colors = scheme.pixelStatus;
  int number = 0;
  // Each call makes a temporary writer that lasts until the end of the whole push_back statement,
  // long enough for the chain. Numbering starts at 1.
  const auto page = [&] { return PageWriter(content, ++number, scheme); };

  pages.push_back(
      &page()
           .Title("Find the word")
           .Paragraph("A word of 5 or 6 letters is hidden. You have a few attempts to find it.", 130)
           .Cells(Typed("PLANT"), 100)
           .Cells(Typed("     "), 100)
           .Cells(Typed("     "), 100)
           .Paragraph("Type a word on the keyboard and press ENTER to check it. Each word is one attempt.",
                      130)
           .Finish());

  pages.push_back(
      &page()
           .Title("Letters are pixels")
           .Paragraph("Every letter is drawn with square pixels on a grid 5 wide and 7 high.", 130)
           .Cells({{"A"}, {"R"}, {"T"}}, 190)
           .Paragraph("After a check, the pixels of each letter tell you about the hidden letter "
                      "in the same place.",
                      130)
           .Finish());

  // Row 3 is the fourth attempt. By the rule on the next page some of the 7 lines are then still
  // covered, so the picture has an example for the "not uncovered yet" colour as well.
  pages.push_back(&page()
                       .Title("What the colours say")
                       .Cells({{"E", "F", 3}, {"T", "T", 3}}, 190, {"E over a hidden F", "the right letter"})
                       .Legend(colors.matched, "lit in the hidden letter too")
                       .Legend(colors.unmatched, "not lit in the hidden letter")
                       .Legend(colors.unknown, "not uncovered yet")
                       .Legend(colors.solved, "right letter in the right place")
                       .Finish());

  // The same pair is repeated with rows 0 to 4 to show the uncovering move on. Five cells of side
  // 125 take 4 * 140 + 125 = 685 of the page's 760; a sixth would not fit.
  pages.push_back(
      &page()
           .Title("Line by line")
           .Paragraph("In Normal puzzles each attempt uncovers one more pixel line, from the top.", 180)
           .Cells({{"B", "R", 0}, {"B", "R", 1}, {"B", "R", 2}, {"B", "R", 3}, {"B", "R", 4}}, 125,
                  {"1st", "2nd", "3rd", "4th", "5th"})
           .Paragraph("Here the hidden letter is an R: the lower lines of the B tell it apart.", 130)
           .Finish());

  // Both marker pages use this with the same row, so their pictures differ only in the mode. The
  // order of the directions must match the captions passed along with the cells; row 1 stands for
  // the 2nd attempt.
  const auto directions = [](RevealMode mode, int row) {
    std::vector<Letter> letters;
    for (RevealDirection d :
         {RevealDirection::Top, RevealDirection::Bottom, RevealDirection::Left, RevealDirection::Right}) {
      letters.push_back({"H", "M", row, mode, d, true});
    }
    return letters;
  };
  pages.push_back(&page()
                       .Title("Plus: markers")
                       .Paragraph("In Plus and Pro puzzles a marker over each column points to the edge its "
                                  "pixels are uncovered from.",
                                  180)
                       .Cells(directions(RevealMode::Plus, 1), 150, {"top", "bottom", "left", "right"})
                       .Paragraph("In Plus, each attempt uncovers one more line or column from that edge. "
                                  "Here: the 2nd attempt.",
                                  180)
                       .Finish());

  pages.push_back(
      &page()
           .Title("Pro: one line only")
           .Paragraph("In Pro, each attempt uncovers exactly one line or column, counted from the "
                      "marker's edge.",
                      180)
           .Cells(directions(RevealMode::Pro, 1), 150, {"top", "bottom", "left", "right"})
           .Paragraph("The 2nd attempt shows only the 2nd line. Keep what earlier attempts "
                      "told you in mind.",
                      180)
           .Finish());
}

}  // namespace

Game::HelpPanel::HelpPanel& BuildHelpPanel(Object& parent, const Engine::Colors::ColorScheme& scheme) {
  Object& o = Full(parent, "HelpPanel").GetObject();
  auto& panel = o.AddComponent<Game::HelpPanel::HelpPanel>();

  Object& container = Full(o, "Container").GetObject();
  panel.container = &container;
  // The dim takes every tap that misses the card: nothing under the help
  // can be pressed.
  container.AddComponent<Widgets::Image>(Palette::HelpDim);

  auto& card = Rect(container, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, kCardSize);
  // Shorter on a landscape screen; the page scrolls.
  auto& fit = card.GetObject().AddComponent<Engine::Ui::FitInParent>();
  fit.size = kCardSize;
  fit.margin = 40;
  auto& plate =
      card.GetObject().AddComponent<Widgets::Image>(Palette::Card, Platform::Render::Shape::RoundedSquare);
  plate.cornerRadius = 0.04f;

  auto& viewport = Full(card.GetObject(), "Viewport");
  // At full card size the viewport is 1240 - 190 - 20 = 1030 high, more than the tallest page's
  // 860, so scrolling matters only where the card is made shorter.
  viewport.SetOffsetMin({0, kFooter});
  viewport.SetOffsetMax({0, -20});
  viewport.GetObject().AddComponent<Widgets::Image>(Palette::Clear);
  viewport.GetObject().AddComponent<Widgets::RectMask>();
  auto& scroll = viewport.GetObject().AddComponent<Widgets::ScrollView>();
  auto& content = Rect(viewport.GetObject(), "Content", {0, 1}, {1, 1}, {0, 1000}, {0, 0}, {0.5f, 1});
  scroll.content = &content;
  panel.scrollRect = &scroll;
  panel.viewportContent = &content;
  WritePages(content.GetObject(), scheme, panel.pages);

  const ButtonLook look{scheme.boardButton.enabledBackground, scheme.boardButton.enabledLabel, 0.3f, 40};
  auto& footer = Rect(card.GetObject(), "Footer", {0, 0}, {1, 0}, {0, kFooter}, {0, 0}, {0.5f, 0});
  auto& prev = Rect(footer.GetObject(), "HelpPrevButton", {0, 0.5f}, {0, 0.5f}, {250, kTapSize}, {165, 0});
  Button(prev, look, Icons::ArrowLeft(), "BACK", [&panel] { panel.OnPrevPageClick(); });
  panel.prevButton = &prev.GetObject();
  auto& next = Rect(footer.GetObject(), "HelpNextButton", {1, 0.5f}, {1, 0.5f}, {250, kTapSize}, {-165, 0});
  Button(next, look, Icons::ArrowRight(), Game::HelpPanel::HelpPanel::NextCaption,
         [&panel] { panel.OnNextPageClick(); });
  // The lookup depends on the name Button gives its text child, so the two must change together.
  // The pointer lets the panel replace the text later.
  panel.nextLabel = next.GetObject().FindChild("Caption")->GetComponent<Widgets::Label>();
  panel.pageLabel = &TextRect(footer.GetObject(), "PageNumber", {0.5f, 0.5f}, {0.5f, 0.5f}, {240, 60}, {0, 0},
                              "", 32, Palette::Subtle);

  const ButtonLook closeLook{Palette::Card, Palette::Subtle, 0.3f, 36};
  auto& close = Rect(card.GetObject(), "HelpCloseButton", {1, 1}, {1, 1}, {kTapSize, kTapSize},
                     {-kTapSize / 2, -kTapSize / 2});
  Button(close, closeLook, Icons::Close(), "", [&panel] { panel.OnCloseClick(); });
  panel.closeButton = &close.GetObject();

  // Only the container is hidden; the object that carries the panel component is left active,
  // unlike the statistics dialog, whose own object is switched off.
  container.SetActive(false);
  return panel;
}

}  // namespace Scenes
