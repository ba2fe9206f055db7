#include "Scenes/MainMenuScene.h"

#include "Platform/Widgets/Canvas.h"
#include "Platform/Widgets/UiRect.h"
#include "Scenes/AskForRateDialogScene.h"
#include "Scenes/FocusFrame.h"
#include "Scenes/HelpPages.h"
#include "Scenes/MainMenuPanels.h"
#include "Scripts/Engine/Colors/Colors.h"
#include "Scripts/Engine/SafeAreaAdjuster.h"
#include "Scripts/Engine/ScreenSafeArea.h"
#include "Scripts/Engine/Ui/CanvasAspectMatch.h"
#include "Scripts/Engine/Ui/KeyboardFocus.h"
#include "Scripts/Game/HelpPanel/HelpPanel.h"
#include "Scripts/Game/PixelFont/PixelFont.h"

namespace Scenes {
namespace {

using namespace Scenes::MenuBuild;
using Engine::Colors::Colors;

constexpr float kColumnWidth = 1080;

// The menu's canvas, and in it the column that the title and the panels are
// laid out in.
Object& BuildColumn(Platform::Scene& scene) {
  Object& canvasObject = scene.CreateObject("Canvas");
  canvasObject.AddComponent<Widgets::UiRect>();
  auto& canvas = canvasObject.AddComponent<Widgets::Canvas>();
  canvas.referenceResolution = kReferenceResolution;
  canvasObject.AddComponent<Engine::Ui::CanvasAspectMatch>();

  // No full-screen background image: the screen's clear colour is the
  // menu's background, and an opaque canvas image would hide the game
  // screen's board and keyboard (drawn in the world, under every canvas)
  // while the two scenes overlap in a switch.
  Object& safeArea = canvasObject.CreateChild("SafeArea");
  Placed(safeArea, Full());
  safeArea.AddComponent<Engine::SafeAreaAdjuster>();
  // The panels are laid out for the reference width and centred: a wider
  // screen shows more of the background around them.
  Object& column = safeArea.CreateChild("Column");
  Placed(column, {{0.5f, 0}, {0.5f, 1}, {kColumnWidth, 0}, {0, 0}, {0.5f, 0.5f}});
  return column;
}

// The dialogs have a canvas of their own, scaled by the screen's shorter
// side: their buttons keep their size when a phone is turned, where the
// menu's column shrinks to keep its whole height on screen.
Object& BuildDialogCanvas(Platform::Scene& scene) {
  Object& dialogCanvasObject = scene.CreateObject("DialogCanvas");
  dialogCanvasObject.AddComponent<Widgets::UiRect>();
  auto& dialogCanvas = dialogCanvasObject.AddComponent<Widgets::Canvas>();
  dialogCanvas.referenceResolution = kReferenceResolution;
  dialogCanvas.matchShorterSide = true;
  dialogCanvas.sortOrder = 1;
  return dialogCanvasObject;
}

// The switcher shows one panel at a time; each panel asks it for the next.
void WirePanelSwitcher(Menu& m) {
  m.switcher->modesPanel = m.modes;
  m.switcher->levelsPanel = m.levels;
  m.switcher->dailyPanel = m.daily;
  m.modes->panelSwitcher = m.switcher;
  m.levels->panelSwitcher = m.switcher;
  m.daily->panelSwitcher = m.switcher;
}

}  // namespace

void BuildMainMenuScene(Platform::Scene& scene) {
  scene.CreateObject("ScreenSafeArea").AddComponent<Engine::ScreenSafeArea>();
  auto& colors = scene.CreateObject("Colors").AddComponent<Colors>();
  // The help pages draw their pictures with the game's glyphs.
  scene.CreateObject("PixelFont").AddComponent<Game::PixelFont::PixelFont>();

  Object& column = BuildColumn(scene);
  Menu m;
  Object& controllerObject = scene.CreateObject("MainMenuController");
  m.controller = &controllerObject.AddComponent<MainMenu::MainMenuController>();
  m.switcher = &controllerObject.AddComponent<MainMenu::PanelSwitcher>();
  m.controller->panelSwitcher = m.switcher;

  BuildLogo(column, m);
  BuildModesPanel(column, m);
  BuildAboutPanel(column, m);
  BuildLevelsPanel(column, m);
  BuildDailyPanel(column, m);
  WirePanelSwitcher(m);

  Object& dialogCanvas = BuildDialogCanvas(scene);
  BuildSettingsDialog(dialogCanvas, m);
  m.controller->askForRateDialog = &BuildAskForRateDialog(dialogCanvas, *m.settings->dialogBackdrop);
  Game::HelpPanel::HelpPanel& help = BuildHelpPanel(dialogCanvas, colors.For(Colors::Chosen()));
  // The first page for the normal reveal mode; closing needs nothing here.
  m.modes->showHelp = [&help] { help.Show([] {}, false); };

  auto& focus = scene.CreateObject("KeyboardFocus").AddComponent<Engine::Ui::KeyboardFocus>();
  m.controller->keyboardFocus = &focus;
  focus.keysTaken = [&help] { return help.HoldsKeys(); };
  BuildFocusFrame(scene, focus);
}

}  // namespace Scenes
