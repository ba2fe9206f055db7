/*
 * Builds the levels panel: a column of wide buttons, one for each pack in a fixed list, with the
 * back button below. The list decides both the order on screen and the height of the block, so a
 * pack is added by extending it. Each row hands its labels and images to a LevelsButton, which
 * fills in what depends on the pack, and a press goes through the Button widget to that same
 * component.
 */
#include <iterator>
#include <optional>

#include "Platform/Widgets/Button.h"
#include "Scenes/MainMenuPanels.h"
#include "Scripts/Game/Level/LevelPackMethods.h"
#include "Scripts/MainMenu/LevelsPanel/LevelsButton.h"
#include "Scripts/MainMenu/MenuIcons.h"

namespace Scenes::MenuBuild {

using Game::Level::LevelPackId;

void BuildLevelsPanel(Object& column, Menu& m) {
  auto& levels = AddPanel(column, "LevelsPanel", m.levels);
  Object& panel = levels.GetObject();
  constexpr float kButtonTop = 120, kStep = 178, kHeight = 160;
  const LevelPackId packs[] = {LevelPackId::Practice, LevelPackId::Normal1, LevelPackId::Normal2,
                               LevelPackId::Normal3,  LevelPackId::Hard1,   LevelPackId::Hard2,
                               LevelPackId::Hard3};
  // With seven packs this is 120 + 178 * 7 + 20 = 1386, so the block is 1506 high. The last row
  // ends at 1348, which leaves 38 units above the back button.
  const float backTop = kButtonTop + kStep * std::size(packs) + 20;
  Object& block = AddBlock(panel, kBelowSmallLogo, backTop + 120);
  AddLabel(block, "LevelsTitle", "LEVELS", 72, Top(0, {900, 100}), Role::Text, true);
  int index = 0;
  for (const LevelPackId id : packs) {
    // Named after the pack, as the results file and --start name it.
    Object& o = block.CreateChild(Game::Level::LevelPackMethods::GetId(id));
    // Rows are 160 high on a step of 178, so 18 units separate them: the first starts at 120 and
    // the second at 298.
    Placed(o, Top(kButtonTop + kStep * index++, {1000, kHeight}));
    // No SchemeTint is added here: the background is handed to the LevelsButton through
    // buttonImage.
    auto& image = o.AddComponent<Widgets::Image>(Color{}, Render::Shape::RoundedSquare);
    image.cornerRadius = 0.2f;
    auto& button = o.AddComponent<MainMenu::LevelsPanel::LevelsButton>();
    o.AddComponent<Widgets::Button>([&button] { button.OnClick(); });
    button.levelPackId = id;
    button.buttonImage = &image;
    button.playSprite = MainMenu::MenuIcons::Play();
    button.finishedSprite = MainMenu::MenuIcons::Finished();
    // The icon's colour says the pack's state; the button sets it.
    button.iconImage =
        &AddIcon(o, button.playSprite, {{0, 0.5f}, {0, 0.5f}, {70, 70}, {75, 0}, {0.5f, 0.5f}}, std::nullopt);
    using A = Render::HorizontalAlignment;
    // The row is split into halves by height: label, played and its count above, tries, solved and
    // its count below. The captions' boxes end at 78% and the counts' begin at 76%; aligning
    // captions left and counts right keeps short texts apart in that overlap.
    button.textLabel =
        &AddLabel(o, "Label", "", 52, Span({0.15f, 0.5f}, {0.55f, 1}), Role::Text, true, A::Left);
    button.textTries =
        &AddLabel(o, "Tries", "", 36, Span({0.15f, 0}, {0.55f, 0.5f}), Role::SubtleText, false, A::Left);
    button.textPlayed = &AddLabel(o, "Played", "Played", 38, Span({0.55f, 0.5f}, {0.78f, 1}),
                                  Role::SubtleText, false, A::Left);
    button.textPlayedCount =
        &AddLabel(o, "PlayedCount", "", 42, Span({0.76f, 0.5f}, {0.96f, 1}), Role::Text, true, A::Right);
    button.textSolved = &AddLabel(o, "Solved", "Solved", 38, Span({0.55f, 0}, {0.78f, 0.5f}),
                                  Role::SubtleText, false, A::Left);
    button.textSolvedCount =
        &AddLabel(o, "SolvedCount", "", 42, Span({0.76f, 0}, {0.96f, 0.5f}), Role::Text, true, A::Right);
    // Each text has half a row, 80 units, so a second line would run into its neighbour.
    for (Widgets::Label* text : {button.textLabel, button.textTries, button.textPlayed,
                                 button.textPlayedCount, button.textSolved, button.textSolvedCount})
      text->wrap = false;
  }
  // Captures the panel component itself, not the Menu, which need not live as long as the button.
  AddBackButton(block, "LevelsBack", backTop, [&levels] { levels.OnBackClick(); });
}

}  // namespace Scenes::MenuBuild
