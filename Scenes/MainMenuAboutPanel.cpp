/*
 * Builds the about panel under the menu's column: a title, a text with three links and a back
 * button. The modes panel and the controller must already be in the Menu, since both are given the
 * new component and the back button calls the modes panel. The panel ends up inactive, so it stays
 * hidden until something activates it.
 */
#include <string>

#include "Scenes/MainMenuPanels.h"
#include "Scripts/Engine/MakerSettings.h"
#include "Scripts/MainMenu/Modes/AboutPanel.h"
#include "Scripts/MainMenu/Modes/AboutPanelPointerClickHandler.h"

namespace Scenes::MenuBuild {

namespace {

std::string AboutText() {
  const Engine::MakerSettings& maker = Engine::MakerSettings::Current();
  return "Find the hidden word of five or six letters. Every letter is drawn in pixels, and every guess is "
         "answered pixel by pixel.\n\nMade by " +
         maker.publisherName +
         ". Find <link=\"games\">more of our games</link> in the store, read our <link=\"policy\">privacy "
         "policy</link>, or <link=\"email\">write to us</link>.";
}

}  // namespace

void BuildAboutPanel(Object& column, Menu& m) {
  Object& panel = AddPanel(column, "AboutPanel");
  auto& about = panel.AddComponent<MainMenu::Modes::AboutPanel>();
  m.modes->aboutPanel = &about;
  m.controller->aboutPanel = &about;
  // The text runs from 130 to 770 and the back button from 820 to 940, so both fit the 1000 units.
  Object& block = AddBlock(panel, kBelowLogo, 1000);
  AddLabel(block, "AboutTitle", "ABOUT", 72, Top(0, {900, 100}), Role::Text, true);
  auto& text = AddLabel(block, "AboutText", AboutText(), 46, Top(130, {900, 640}), Role::Text);
  text.lineSpacing = 1.15f;
  text.verticalAlignment = Render::VerticalAlignment::Top;
  // The click handler sits on the label's own object, so the label has to take pointer hits.
  text.raycastTarget = true;
  text.linkStyle.underline = true;
  text.linkStyle.color = Palette::Default.levelButton.finished;
  text.GetObject().AddComponent<MainMenu::Modes::AboutPanelPointerClickHandler>();
  // The click handler outlives this call, and the Menu may be gone by then, so it captures the
  // component and not m.
  MainMenu::Modes::ModesPanel& modes = *m.modes;
  AddBackButton(block, "AboutBack", 820, [&modes] { modes.OnAboutCloseClick(); });
  panel.SetActive(false);
}

}  // namespace Scenes::MenuBuild
