/*
 * Builds the daily panel: a countdown, then a grid of six pack buttons with letters as rows and
 * reveal modes as columns, then the back button. The layout is fixed by the numbers here, while
 * texts and sprites that depend on progress are left to the components, which are given pointers
 * to the labels and images they control. Those objects belong to the same panel.
 */
#include <string>

#include "Platform/Widgets/Button.h"
#include "Scenes/MainMenuPanels.h"
#include "Scripts/Game/Level/LevelPackMethods.h"
#include "Scripts/MainMenu/DailyPanel/DailyPuzzlesButton.h"
#include "Scripts/MainMenu/MenuIcons.h"

namespace Scenes::MenuBuild {

using Game::Level::LevelPackId;

void BuildDailyPanel(Object& column, Menu& m) {
  auto& daily = AddPanel(column, "DailyPanel", m.daily);
  Object& panel = daily.GetObject();
  // The back button starts at 1210 and is 120 high, so the content ends exactly at 1330; moving a
  // row means changing this height too.
  Object& block = AddBlock(panel, kBelowSmallLogo, 1330);
  AddLabel(block, "DailyTitle", "DAILY PUZZLES", 72, Top(0, {900, 100}), Role::Text, true);
  daily.nextPuzzlesCaption =
      &AddLabel(block, "NextPuzzlesCaption", "Next puzzles in", 40, Top(115, {900, 56}), Role::SubtleText);
  // Starts empty, as does the line below it; the daily panel holds the pointers and supplies the
  // words.
  daily.nextPuzzlesText = &AddLabel(block, "NextPuzzles", "", 68, Top(170, {900, 90}), Role::Accent, true);
  daily.firstPuzzlesText = &AddLabel(block, "FirstPuzzles", "", 38, Top(265, {1000, 56}), Role::Text);
  daily.firstPuzzlesText->wrap = false;

  constexpr float kSize = 270, kGap = 300;
  const char* columns[] = {"NORMAL", "PLUS", "PRO"};
  for (int c = 0; c < 3; ++c) {
    // The middle column is at x 0 and the others at -300 and 300, which leaves 30 units between
    // buttons 270 wide. The buttons below use the same formula, so headings and columns stay in
    // line.
    AddLabel(block, std::string("Mode") + columns[c], columns[c], 40, Top(345, {kSize, 56}, (c - 1) * kGap),
             Role::SubtleText, true);
  }
  struct Row {
    const char* caption;
    LevelPackId packs[3];
  };
  const Row rows[] = {{"5 LETTERS", {LevelPackId::Daily5, LevelPackId::Daily5Plus, LevelPackId::Daily5Pro}},
                      {"6 LETTERS", {LevelPackId::Daily6, LevelPackId::Daily6Plus, LevelPackId::Daily6Pro}}};
  for (int r = 0; r < 2; ++r) {
    // The rows start at 420 and 800. With the caption above them, the buttons cover 490 to 760 and
    // 870 to 1140.
    const float top = 420 + r * 380;
    AddLabel(block, std::string("Letters") + std::to_string(5 + r), rows[r].caption, 40, Top(top, {900, 56}),
             Role::Text, true);
    for (int c = 0; c < 3; ++c) {
      const LevelPackId id = rows[r].packs[c];
      // The pack's identifier serves as the object's name, so it is unique within the block.
      Object& o = block.CreateChild(Game::Level::LevelPackMethods::GetId(id));
      Placed(o, Top(top + 70, {kSize, kSize}, (c - 1) * kGap));
      auto& image = o.AddComponent<Widgets::Image>(Color{}, Render::Shape::RoundedSquare);
      image.cornerRadius = 0.18f;
      auto& button = o.AddComponent<MainMenu::DailyPanel::DailyPuzzlesButton>();
      auto& tap = o.AddComponent<Widgets::Button>([&button] { button.OnClick(); });
      tap.disabledColor = {0.55f, 0.55f, 0.55f, 0.45f};
      button.levelPackId = id;
      button.dailyPanel = &daily;
      button.buttonImage = &image;
      button.playSprite = MainMenu::MenuIcons::Play();
      button.finishedSprite = MainMenu::MenuIcons::Finished();
      button.lostSprite = MainMenu::MenuIcons::Lost();
      Object& icon = o.CreateChild("Icon");
      // Raised 25 units from the centre to leave room for the attempts, which take the band from
      // 5% to 35% of the button's height.
      Placed(icon, {{0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 25}, {0.5f, 0.5f}});
      button.iconImage = &icon.AddComponent<Widgets::Image>(Color{}, Render::Shape::Icon);
      // The icon lies over the button, so it must not take the press meant for the button.
      button.iconImage->raycastTarget = false;
      Object& attempts = o.CreateChild("Attempts");
      Placed(attempts, Span({0, 0.05f}, {1, 0.35f}));
      button.attemptsText = &attempts.AddComponent<Widgets::Label>("", 52);
      button.attemptsText->bold = true;
    }
  }
  AddBackButton(block, "DailyBack", 1210, [&daily] { daily.OnBackClick(); });
  // Inactive as authored: it wakes when it is first shown.
  panel.SetActive(false);
}

}  // namespace Scenes::MenuBuild
