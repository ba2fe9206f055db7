/*
 * Builds the header, the bottom bar and the statistics dialog as trees of objects and ties each to
 * its component. The builders share one pattern: add the component to the root object, give it the
 * controller, create the children, store pointers to those it must reach later, and let click
 * handlers call back into it. What a click does is thus decided in the components, not here. The
 * header is left active, while the bar and the dialog come back inactive until other code shows
 * them.
 */
#include "Scenes/GameScreenUi.h"

#include "Scenes/UiBuild.h"
#include "Scripts/Engine/Colors/Palette.h"
#include "Scripts/Engine/Dialog/DialogBackdrop.h"
#include "Scripts/Engine/Ui/Icons.h"
#include "Scripts/Game/BottomBar.h"
#include "Scripts/Game/GameController.h"
#include "Scripts/Game/Statistics/GuessDistribution.h"
#include "Scripts/Game/Statistics/GuessDistributionRow.h"
#include "Scripts/Game/Statistics/StatisticsPanel.h"
#include "Scripts/Game/Statistics/StatisticsPanelButton.h"
#include "Scripts/Game/TopHeader.h"

namespace Scenes::GameScreenUi {
namespace {

using Platform::Color;
using Platform::Object;
using Platform::Vec2;
using Platform::Render::HorizontalAlignment;
namespace Icons = Engine::Ui::Icons;
namespace Widgets = Platform::Widgets;
namespace Palette = Engine::Colors::Palette;
using namespace Scenes::UiBuild;

constexpr float kHeaderHeight = 190;
// The side of every button of the header and the dialogs: 48 dp on the
// narrowest phone the layout is made for (360 dp across its shorter side,
// which the canvas scales to 1080 units), and above the height of a key of
// the on-screen keyboard on every screen.
constexpr float kTapSize = 150;
constexpr float kHeaderMinFontSize = 8;

ButtonLook BoardButton(const Engine::Colors::ColorScheme& scheme) {
  return {scheme.boardButton.enabledBackground, scheme.boardButton.enabledLabel, 0.3f, 40};
}

}  // namespace

Game::TopHeader& BuildTopHeader(Object& parent, Game::GameController& controller) {
  auto& rect = Rect(parent, "TopHeader", {0, 1}, {1, 1}, {0, kHeaderHeight}, {0, 0}, {0.5f, 1});
  Object& o = rect.GetObject();
  auto& header = o.AddComponent<Game::TopHeader>();
  header.gameController = &controller;

  const ButtonLook look{Palette::Control, Palette::Text, 0.25f, 36};
  constexpr float kSide = kTapSize, kMargin = 15;
  // Positions count to a button's centre, so half its side is added to the margin: 15 + 75 = 90.
  // Negated, the same number mirrors it at the right edge.
  constexpr float kButtonX = kMargin + kSide / 2;
  // Capturing the local reference binds the handler to the component itself, so it stays usable
  // after this function returns, for as long as the header exists.
  Button(Rect(o, "MainMenuButton", {0, 0.5f}, {0, 0.5f}, {kSide, kSide}, {kButtonX, 0}), look, Icons::Home(),
         "", [&header] { header.OnMainMenuClick(); });
  auto& stats = Rect(o, "StatisticsButton", {1, 0.5f}, {1, 0.5f}, {kSide, kSide}, {-kButtonX, 0});
  Button(stats, look, Icons::Chart(), "", [&header] { header.OnStatisticsClick(); });
  header.statisticsButton = &stats.GetObject();

  // The game's name over the top half, between the buttons; the pack and
  // the level below it, right-aligned. Their box ends a margin left of the
  // statistics button at the labels' place beside it, and starts right of
  // the home button; without the button they move right by the difference.
  // Texts shrink where a screen is too narrow for them.
  constexpr float kBesideButtons = kMargin + kSide + kMargin;
  auto& box = Rect(o, "Labels", {0, 0}, {1, 1}, {0, 0});
  box.SetOffsetMax({-(kBesideButtons + Game::TopHeader::LabelsXWithButton), 0});
  // The pivot is at the right end, so x places that end and the inset takes width away at the
  // left. With an inset of 360 and an x of -180, a header 1080 wide gives a title from 180 to 900.
  const auto label = [](Object& in, const char* name, Vec2 anchorMin, Vec2 anchorMax, float inset, float x,
                        float size, Color color, bool bold, HorizontalAlignment align) -> Widgets::Label& {
    auto& r = Rect(in, name, anchorMin, anchorMax, {-inset, 0}, {x, 0}, {1, 0.5f});
    auto& text = Text(r, "", size, color, bold, align);
    text.wrap = false;
    text.shrinkToFit = true;
    text.minFontSize = kHeaderMinFontSize;
    return text;
  };
  header.label1 = &label(o, "Title", {0, 0.5f}, {1, 1}, 2 * kBesideButtons, -kBesideButtons, 50,
                         Palette::Text, true, HorizontalAlignment::Center);
  // LabelsXWithButton cancels out: the box is 180 + LabelsXWithButton narrower than the header and
  // the label a further 180 - LabelsXWithButton, 360 together. The label's left end thus stays 180
  // from the left edge, clear of the home button, whatever the constant is.
  const float inset = kBesideButtons - Game::TopHeader::LabelsXWithButton;
  header.label2 =
      &label(box.GetObject(), "PackLabel", {0, 0.26f}, {1, 0.5f}, inset, Game::TopHeader::LabelsXWithButton,
             30, Palette::Subtle, true, HorizontalAlignment::Right);
  header.label3 =
      &label(box.GetObject(), "LevelLabel", {0, 0.02f}, {1, 0.26f}, inset, Game::TopHeader::LabelsXWithButton,
             30, Palette::Subtle, false, HorizontalAlignment::Right);
  return header;
}

Game::BottomBar& BuildBottomBar(Object& parent, Game::GameController& controller,
                                const Engine::Colors::ColorScheme& scheme) {
  // The screen positioner puts the bar where the keyboard was.
  auto& rect = Rect(parent, "BottomBar", {0, 0.15f}, {1, 0.15f}, {0, 400});
  Object& o = rect.GetObject();
  auto& bar = o.AddComponent<Game::BottomBar>();
  bar.gameController = &controller;
  const ButtonLook look = BoardButton(scheme);
  const auto button = [&](const char* name, float x, std::shared_ptr<const Platform::Render::PixelIcon> icon,
                          const char* caption, std::function<void()> click) {
    auto& r = Rect(o, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, kTapSize}, {x, 0});
    Button(r, look, std::move(icon), caption, std::move(click));
    return &r.GetObject();
  };
  // NEXT and MENU share the middle place, which overlaps both HELP (-330 to -30) and RETRY (30 to
  // 330). As placed here, either one middle button or the outer pair can be shown at a time; the
  // bar gets the pointers to switch them.
  bar.nextPuzzleButton =
      button("NextPuzzleButton", 0, Icons::ArrowRight(), "NEXT", [&bar] { bar.OnNextPuzzleClick(); });
  bar.backButton = button("BackButton", 0, Icons::Home(), "MENU", [&bar] { bar.OnBackClick(); });
  bar.helpButton = button("HelpButton", -180, Icons::Question(), "HELP", [&bar] { bar.OnHelpClick(); });
  bar.retryPuzzleButton =
      button("RetryPuzzleButton", 180, Icons::Retry(), "RETRY", [&bar] { bar.OnRetryPuzzleClick(); });
  // The word sits above the buttons: its box runs from 90 to 160 over the bar's centre, and their
  // top is at 75.
  bar.lostLabel =
      &TextRect(o, "LostWord", {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 70}, {0, 125}, "", 44, Palette::Text, true);
  bar.lostLabel->GetObject().SetActive(false);
  o.SetActive(false);
  return bar;
}

namespace {

// One bar of the chart, copied for every number of guesses.
Object& MakeRowTemplate(Object& parent) {
  // The row is 40 narrower than its parent. GuessDistributionRow is handed no pointers to the
  // children made here, so check its code before renaming or nesting them differently.
  auto& rect = Rect(parent, "RowTemplate", {0, 1}, {1, 1}, {-40, 50}, {0, 0}, {0.5f, 1});
  Object& row = rect.GetObject();
  row.AddComponent<Game::Statistics::GuessDistributionRow>();
  // The pivot is moved to the left end afterwards, so the position counts to that end and the
  // label runs from 10 to 60, ahead of the bar's start at 70.
  TextRect(row, "Label", {0, 0.5f}, {0, 0.5f}, {50, 50}, {10, 0}, "", 32, Palette::Text, true)
      .GetComponent<Widgets::UiRect>()
      ->pivot = {0, 0.5f};
  auto& bar = Rect(row, "Bar", {0, 0}, {1, 1}, {0, 0});
  bar.SetOffsetMin({70, 5});
  bar.SetOffsetMax({-140, -5});
  auto& filled = Rect(bar.GetObject(), "Filled", {0, 0}, {0, 1}, {0, 0});
  filled.GetObject().AddComponent<Widgets::Image>(Palette::Subtle).raycastTarget = false;
  auto& games = Rect(bar.GetObject(), "Games", {0, 0}, {0, 1}, {90, 0});
  auto& count = Text(games, "", 28, Palette::Text, true);
  count.wrap = false;
  auto& percent = TextRect(row, "Percent", {1, 0.5f}, {1, 0.5f}, {120, 50}, {-5, 0}, "", 28, Palette::Subtle,
                           false, HorizontalAlignment::Right);
  percent.GetComponent<Widgets::UiRect>()->pivot = {1, 0.5f};
  percent.wrap = false;
  row.SetActive(false);
  return row;
}

// The caption doubles as the name of the column's object. Number and caption are fixed to the top
// and the bottom of the cell: in one 120 high they take 64 and 50 and leave 6 between.
Widgets::Label& AddNumber(Object& numbers, int column, const char* caption) {
  // Anchors split the row into fifths, so the columns follow its width; column 2 runs from 0.4 to
  // 0.6. The cast comes before the division, as whole numbers would give 0 for columns 0 to 4.
  const float x0 = static_cast<float>(column) / 5, x1 = static_cast<float>(column + 1) / 5;
  auto& cell = Rect(numbers, caption, {x0, 0}, {x1, 1}, {0, 0});
  auto& value =
      TextRect(cell.GetObject(), "Value", {0, 1}, {1, 1}, {0, 64}, {0, 0}, "0", 56, Palette::Text, true);
  value.GetComponent<Widgets::UiRect>()->pivot = {0.5f, 1};
  auto& name =
      TextRect(cell.GetObject(), "Caption", {0, 0}, {1, 0}, {-12, 50}, {0, 0}, caption, 24, Palette::Subtle);
  name.GetComponent<Widgets::UiRect>()->pivot = {0.5f, 0};
  name.verticalAlignment = Platform::Render::VerticalAlignment::Top;
  // One line under its number, smaller where a caption is long.
  name.wrap = false;
  name.shrinkToFit = true;
  name.minFontSize = 16;
  return value;
}

}  // namespace

Game::Statistics::StatisticsPanel& BuildStatisticsPanel(Object& parent,
                                                        Engine::Dialog::DialogBackdrop& backdrop,
                                                        Game::GameController& controller,
                                                        const Engine::Colors::ColorScheme& scheme) {
  Object& o = Full(parent, "StatisticsPanel").GetObject();
  auto& panel = o.AddComponent<Game::Statistics::StatisticsPanel>();
  panel.dialogBackdrop = &backdrop;
  panel.gameController = &controller;
  panel.showDuration = 0.4f;
  // Closing must go through the game, which may show the bottom bar.
  panel.closeableOnBackdrop = false;
  panel.silentClose = true;  // its close control clicks already
  // Top down: the word (or the close button's row), the state, the numbers
  // and the chart's heading (220), the rows, then the buttons' row.
  constexpr float kButtonsRow = kTapSize + 50;
  panel.centerTopWithResult = 90;
  panel.centerTopWithoutResult = 100;
  // This comes to 540 with a result and 360 without, where no buttons' row is counted. Neither sum
  // includes the chart's rows. The 220 is made of the state (60), the numbers (120) and the
  // heading (40), so it changes with them.
  panel.heightWithResult = 90 + 220 + 30 + kButtonsRow;
  panel.heightWithoutResult = 100 + 220 + 40;
  panel.rowHeight = 50;
  // Three buttons 280 wide at this step leave 15 between them and take 870 of the card's 900.
  panel.buttonStep = 295;

  auto& content = Rect(o, "Content", {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 690});
  auto& plate =
      content.GetObject().AddComponent<Widgets::Image>(Palette::Card, Platform::Render::Shape::RoundedSquare);
  plate.cornerRadius = 0.05f;
  panel.content = &content;
  Object& c = content.GetObject();

  auto& top = Rect(c, "Top", {0, 1}, {1, 1}, {0, 90}, {0, 0}, {0.5f, 1});
  panel.top = &top;
  panel.labelWord =
      &TextRect(top.GetObject(), "Word", {0, 0}, {1, 1}, {0, 0}, {0, -8}, "", 64, Palette::Text, true);

  auto& center = Full(c, "Center");
  panel.center = &center;
  Object& middle = center.GetObject();
  auto& state = TextRect(middle, "State", {0, 1}, {1, 1}, {0, 60}, {0, 0}, "", 44, Palette::Text, true);
  state.GetComponent<Widgets::UiRect>()->pivot = {0.5f, 1};
  panel.labelState = &state;
  // Each part of the middle starts where the one above ends, at 0, -60, -180 and -220, so a
  // changed height must be carried into the offsets below it.
  auto& numbers = Rect(middle, "Numbers", {0, 1}, {1, 1}, {-20, 120}, {0, -60}, {0.5f, 1});
  panel.playedValue = &AddNumber(numbers.GetObject(), 0, "Played");
  panel.winValue = &AddNumber(numbers.GetObject(), 1, "Won");
  panel.winPercentValue = &AddNumber(numbers.GetObject(), 2, "Win %");
  panel.currentStreakValue = &AddNumber(numbers.GetObject(), 3, "Current streak");
  panel.bestStreakValue = &AddNumber(numbers.GetObject(), 4, "Best streak");

  auto& chart = Rect(middle, "GuessDistribution", {0, 1}, {1, 1}, {0, 40}, {0, -180}, {0.5f, 1});
  auto& distribution = chart.GetObject().AddComponent<Game::Statistics::GuessDistribution>();
  distribution.label = &Text(chart, "", 30, Palette::Subtle, true);
  auto& rows = Rect(middle, "Rows", {0, 1}, {1, 1}, {0, 0}, {0, -220}, {0.5f, 1});
  distribution.rowsParent = &rows.GetObject();
  // The template is placed beside Rows, not in it, so rowsParent starts out empty. The template's
  // height, rowStep and the panel's rowHeight are all 50 and have to change together, or the rows
  // no longer meet edge to edge and match the height the panel is told.
  distribution.rowTemplate = &MakeRowTemplate(middle);
  distribution.rowStep = 50;
  panel.guessDistribution = &distribution;

  auto& buttons = Rect(c, "Buttons", {0, 0}, {1, 0}, {0, kButtonsRow}, {0, 0}, {0.5f, 0});
  const ButtonLook look = BoardButton(scheme);
  const auto button = [&](const char* name, std::shared_ptr<const Platform::Render::PixelIcon> icon,
                          const char* caption, std::function<void()> click) {
    // All three buttons begin at the row's centre, on top of each other, and depend on the panel
    // to spread them by buttonStep.
    auto& r = Rect(buttons.GetObject(), name, {0.5f, 0.5f}, {0.5f, 0.5f}, {280, kTapSize});
    Button(r, look, std::move(icon), caption, std::move(click));
    return &r.GetObject().AddComponent<Game::Statistics::StatisticsPanelButton>();
  };
  panel.backButton = button("BackButton", Icons::Home(), "MENU", [&panel] { panel.OnBack(); });
  panel.shareButton = button("ShareButton", Icons::Share(), "SHARE", [&panel] { panel.OnShare(); });
  panel.nextButton = button("NextButton", Icons::ArrowRight(), "NEXT", [&panel] { panel.OnNext(); });

  const ButtonLook closeLook{Palette::Card, Palette::Subtle, 0.3f, 36};
  Button(Rect(c, "CloseButton", {1, 1}, {1, 1}, {kTapSize, kTapSize}, {-kTapSize / 2 - 5, -kTapSize / 2 - 5}),
         closeLook, Icons::Close(), "", [&panel] { panel.OnClose(); });

  o.SetActive(false);
  return panel;
}

}  // namespace Scenes::GameScreenUi
