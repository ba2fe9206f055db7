/*
 * Builds the menu's title and its first panel, with the large play and daily buttons in the middle
 * and three round ones along the bottom. Presses go to the ModesPanel component, except for
 * settings, which the controller handles. Both builders register their components with the
 * controller as well, so it must be in the Menu beforehand, and the title also needs the switcher.
 */
#include <functional>
#include <string>

#include "Platform/Render/Shape.h"
#include "Scenes/MainMenuPanels.h"
#include "Scripts/MainMenu/Logo.h"
#include "Scripts/MainMenu/MenuIcons.h"
#include "Scripts/MainMenu/Modes/Buttons.h"
#include "Scripts/MainMenu/Modes/ModesButtons.h"
#include "Scripts/MainMenu/UiRectSlider.h"

namespace Scenes::MenuBuild {

namespace {
// The title takes 120 to 360 from the top, which leaves 40 units before the panels' content at
// kBelowLogo.
constexpr float kLogoHeight = 240;
constexpr float kLogoTop = 120;
}  // namespace

void BuildLogo(Object& column, Menu& m) {
  Object& o = column.CreateChild("Logo");
  Placed(o, Top(kLogoTop, {1000, kLogoHeight}));
  auto& title = o.AddComponent<Widgets::Label>("TAVRENQUIL", 124, Palette::Text);
  title.bold = true;
  title.wrap = false;
  // Before the logo, which keeps the title's colour for its fade-in.
  o.AddComponent<MainMenu::SchemeTint>(MainMenu::SchemeTint::Role::Text);
  auto& logo = o.AddComponent<MainMenu::Logo>();
  logo.slideYBy = 0.3f;
  m.switcher->logo = &logo;
  m.controller->logo = &logo;
}

void BuildModesPanel(Object& column, Menu& m) {
  auto& modes = AddPanel(column, "ModesPanel", m.modes);
  Object& panel = modes.GetObject();

  // The space kept at the bottom is that of the small buttons' strip, so the two groups cannot
  // meet there. On a column 1920 high, 1180 units remain and the block of 700 is centred in them.
  Object& group = AddBlock(panel, kBelowLogo, 700, kButtonsHeight).CreateChild("ModesButtons");
  Placed(group, Full());
  // The group slides by itself, apart from the panel that holds it, which has a slider of its own
  // from AddPanel.
  group.AddComponent<MainMenu::UiRectSlider>();
  modes.modesButtons = &group.AddComponent<MainMenu::Modes::ModesButtons>();
  AddWideButton(group, "Play", "PLAY", MainMenu::MenuIcons::Grid(), Top(0, {860, 190}),
                [&modes] { modes.OnPlayClick(); });
  AddWideButton(group, "Daily", "DAILY PUZZLES", MainMenu::MenuIcons::Calendar(), Top(230, {860, 190}),
                [&modes] { modes.OnDailyClick(); });
  AddLabel(group, "NextPuzzlesCaption", "Next daily puzzles in", 40, Top(470, {900, 60}), Role::SubtleText);
  modes.nextPuzzlesText = &AddLabel(group, "NextPuzzles", "", 76, Top(530, {900, 100}), Role::Accent, true);

  Object& buttons = panel.CreateChild("Buttons");
  // Anchored to the bottom edge over the full width: from 40 up to 340, which is exactly
  // kButtonsHeight.
  Placed(buttons, {{0, 0}, {1, 0}, {0, 300}, {0, 40}, {0.5f, 0}});
  buttons.AddComponent<MainMenu::UiRectSlider>().slideY = 0.25f;
  auto& group2 = buttons.AddComponent<MainMenu::Modes::Buttons>();
  modes.buttons = &group2;
  m.controller->buttons = &group2;
  struct Small {
    const char* name;
    const char* caption;
    Icon icon;
    float x;
    std::function<void()> onClick;
  };
  // A reference to the controller itself, because the handler below is kept after the Menu is
  // gone.
  MainMenu::MainMenuController& controller = *m.controller;
  // The x offsets are multiples of 300 around the centre, and the captions under the buttons reuse
  // them.
  const Small smalls[] = {
      {"Help", "HELP", MainMenu::MenuIcons::Help(), -300, [&modes] { modes.OnHelpClick(); }},
      {"About", "ABOUT", MainMenu::MenuIcons::About(), 0, [&modes] { modes.OnAboutClick(); }},
      {"Settings", "SETTINGS", MainMenu::MenuIcons::Settings(), 300,
       [&controller] { controller.OnSettingsClick(); }},
  };
  for (const Small& s : smalls) {
    // The circle covers 20 to 200 and its caption 240 to 290, within the strip's 300 units.
    Object& b = AddButton(buttons, s.name, Top(20, {180, 180}, s.x), s.onClick, Render::Shape::Circle);
    AddIcon(b, s.icon, {{0.5f, 0.5f}, {0.5f, 0.5f}, {80, 80}, {0, 0}, {0.5f, 0.5f}}, Role::Text);
    AddLabel(buttons, std::string(s.name) + "Caption", s.caption, 36, Top(240, {280, 50}, s.x),
             Role::SubtleText);
  }
}

}  // namespace Scenes::MenuBuild
