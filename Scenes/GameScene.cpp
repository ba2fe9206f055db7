#include "Scenes/GameScene.h"

#include "Scenes/MainMenuScene.h"

#include "Platform/Render/Camera.h"
#include "Platform/Render/DrawGroup.h"
#include "Platform/Render/LineOutline.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Render/WorldText.h"
#include "Platform/Ui/Canvas.h"
#include "Platform/Ui/Image.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/UiRect.h"
#include "Scenes/GameScreenUi.h"
#include "Scenes/HelpPages.h"
#include "Scripts/Engine/Colors/Colors.h"
#include "Scripts/Engine/Colors/Palette.h"
#include "Scripts/Engine/Dialog/DialogBackdrop.h"
#include "Scripts/Engine/ScreenSafeArea.h"
#include "Scripts/Engine/Ui/Icons.h"
#include "Scripts/Engine/Ui/KeyboardFocus.h"
#include "Scripts/Engine/Ui/Notice.h"
#include "Scripts/Game/Board/Board.h"
#include "Scripts/Game/Board/Cell.h"
#include "Scripts/Game/Board/RevealDirectionTriangle.h"
#include "Scripts/Game/BottomBar.h"
#include "Scripts/Game/ClickController.h"
#include "Scripts/Game/Dictionary/Dictionary.h"
#include "Scripts/Game/GameController.h"
#include "Scripts/Game/GameSaver/GameSaver.h"
#include "Scripts/Game/HelpPanel/HelpPanel.h"
#include "Scripts/Game/Keyboard/Keyboard.h"
#include "Scripts/Game/Keyboard/KeyboardKey.h"
#include "Scripts/Game/PixelFont/PixelFont.h"
#include "Scripts/Game/Pixels/Pixel.h"
#include "Scripts/Game/Pixels/Pixels.h"
#include "Scripts/Game/Results/SaveFailureReporter.h"
#include "Scripts/Game/SceneController.h"
#include "Scripts/Game/ScreenPositioner.h"
#include "Scripts/Game/Statistics/StatisticsPanel.h"
#include "Scripts/Game/TopHeader.h"
#include "Scripts/Game/Utils/LayoutRefresher.h"
#include "Scripts/Game/WaitIndicator.h"

namespace Scenes {
namespace {

using Platform::Color;
using Platform::Object;
using Platform::Scene;
using Platform::Vec2;
namespace Render = Platform::Render;
namespace Ui = Platform::Ui;
namespace Palette = Engine::Colors::Palette;

// Scene data of the game screen.
constexpr float kCameraSize = 5.0f;               // half the world height
constexpr Vec2 kReferenceResolution{1080, 1920};  // canvas layout units
constexpr float kBackdropFade = 0.25f;
constexpr float kWaitSignSize = 0.6f;  // world units

// Drawing order in the world: backgrounds, outlines, then glyphs on top.
constexpr int kBackgroundOrder = 0;
constexpr int kOutlineOrder = 1;
constexpr int kGlyphOrder = 2;

Object& MakePixelTemplate(Object& templates, const Engine::Colors::PixelStatusColors& colors) {
  Object& o = templates.CreateChild("PixelTemplate");
  o.AddComponent<Render::Sprite>(Render::Shape::Square, colors.normal).sortingOrder = kGlyphOrder;
  auto& pixel = o.AddComponent<Game::Pixels::Pixel>();
  pixel.normalColor = colors.normal;
  pixel.normalCheckedColor = colors.normalChecked;
  pixel.unknownColor = colors.unknown;
  pixel.unmatchedColor = colors.unmatched;
  pixel.matchedColor = colors.matched;
  pixel.solvedColor = colors.solved;
  return o;
}

Object& MakeCellTemplate(Object& templates, const Object& pixelTemplate,
                         const Engine::Colors::ColorScheme& scheme) {
  Object& o = templates.CreateChild("CellTemplate");
  o.AddComponent<Render::LineOutline>(std::vector<Vec2>{}, 0.03f, Palette::Outline).sortingOrder =
      kOutlineOrder;
  o.AddComponent<Game::Board::Cell>().checkedColor = scheme.checkedColor;
  // A cell changes rarely and is drawn from up to 35 squares: it is kept as a picture.
  o.AddComponent<Render::DrawGroup>().sortingOrder = kGlyphOrder;
  Object& background = o.CreateChild("Background");
  background.AddComponent<Render::Sprite>(Render::Shape::RoundedSquare, scheme.checkedColor).sortingOrder =
      kBackgroundOrder;
  Object& pixels = o.CreateChild("Pixels");
  auto& set = pixels.AddComponent<Game::Pixels::Pixels>();
  set.target = Game::Pixels::Pixels::Target::Cell;
  set.pixelTemplate = &pixelTemplate;
  return o;
}

Object& MakeMarkerTemplate(Object& templates) {
  Object& o = templates.CreateChild("RevealDirectionTriangleTemplate");
  o.AddComponent<Render::Sprite>(Render::Shape::Triangle, Palette::Subtle).sortingOrder = kGlyphOrder;
  o.AddComponent<Game::Board::RevealDirectionTriangle>();
  return o;
}

Object& MakeKeyTemplate(Object& templates, const Object& pixelTemplate) {
  Object& o = templates.CreateChild("KeyTemplate");
  o.AddComponent<Game::Keyboard::KeyboardKey>();
  o.AddComponent<Render::DrawGroup>().sortingOrder = kGlyphOrder;
  Object& background = o.CreateChild("Background");
  auto& shape = background.AddComponent<Render::Sprite>(Render::Shape::RoundedSquare, Palette::Control);
  shape.cornerRadius = 0.18f;
  shape.sortingOrder = kBackgroundOrder;
  Object& text = o.CreateChild("Text");
  auto& caption = text.AddComponent<Render::WorldText>("", 1.0f, Palette::Text);
  caption.bold = true;
  caption.sortingOrder = kGlyphOrder;
  Object& icon = o.CreateChild("Icon");
  auto& glyph = icon.AddComponent<Render::Sprite>(Render::Shape::Icon, Palette::Text);
  glyph.icon = Engine::Ui::Icons::Backspace();
  glyph.sortingOrder = kGlyphOrder;
  Object& pixels = o.CreateChild("Pixels");
  auto& set = pixels.AddComponent<Game::Pixels::Pixels>();
  set.target = Game::Pixels::Pixels::Target::Key;
  set.pixelTemplate = &pixelTemplate;
  return o;
}

}  // namespace

void BuildGameScene(Scene& scene) {
  Object& camera = scene.CreateObject("Main Camera");
  auto& cam = camera.AddComponent<Render::Camera>();
  cam.orthographicSize = kCameraSize;
  cam.backgroundColor = Palette::Background;

  scene.CreateObject("ScreenSafeArea").AddComponent<Engine::ScreenSafeArea>();
  auto& colors = scene.CreateObject("Colors").AddComponent<Engine::Colors::Colors>();
  const Engine::Colors::ColorScheme scheme = colors.For(Engine::Colors::Colors::Chosen());
  scene.CreateObject("PixelFont").AddComponent<Game::PixelFont::PixelFont>();
  auto& dictionary = scene.CreateObject("Dictionary").AddComponent<Game::Dictionary::Dictionary>();

  // The canvas: the safe-area image, the header and the bar that takes the
  // keyboard's place after a game.
  Object& canvasObject = scene.CreateObject("Canvas");
  auto& canvasRect = canvasObject.AddComponent<Ui::UiRect>();
  auto& canvas = canvasObject.AddComponent<Ui::Canvas>();
  canvas.referenceResolution = kReferenceResolution;
  canvas.matchShorterSide = true;

  Object& safeAreaObject = canvasObject.CreateChild("SafeArea");
  auto& safeAreaRect = safeAreaObject.AddComponent<Ui::UiRect>();
  safeAreaRect.sizeDelta = {0, 0};

  // The controller comes first: the bars and dialogs call it.
  Object& controllers = scene.CreateObject("Controllers");
  auto& gameController = controllers.AddComponent<Game::GameController>();
  auto& gameSaver = controllers.AddComponent<Game::GameSaver::GameSaver>();

  auto& topHeader = GameScreenUi::BuildTopHeader(safeAreaObject, gameController);
  auto& bottomBar = GameScreenUi::BuildBottomBar(canvasObject, gameController, scheme);

  // Dialogs come last on the canvas, over everything, behind their dim.
  Object& backdropObject = canvasObject.CreateChild("DialogBackdrop");
  backdropObject.AddComponent<Ui::UiRect>().Stretch();
  backdropObject.AddComponent<Ui::Image>(Palette::Clear);
  auto& backdrop = backdropObject.AddComponent<Engine::Dialog::DialogBackdrop>();
  backdrop.showDuration = kBackdropFade;
  backdrop.visibleColor = Palette::GameDim;
  backdropObject.SetActive(false);
  auto& statisticsPanel = GameScreenUi::BuildStatisticsPanel(canvasObject, backdrop, gameController, scheme);
  auto& helpPanel = BuildHelpPanel(canvasObject, scheme);

  // Last on the canvas, so that it is drawn over the rest.
  auto& notice = Engine::Ui::Notice::Create(canvasObject);
  notice.GetObject().AddComponent<Game::Results::SaveFailureReporter>().notice = &notice;
  statisticsPanel.notice = &notice;

  // Templates stay inactive; copies of them become the cells, pixels,
  // markers and keys.
  Object& templates = scene.CreateObject("Templates");
  templates.SetActive(false);
  const Object& pixelTemplate = MakePixelTemplate(templates, scheme.pixelStatus);
  const Object& cellTemplate = MakeCellTemplate(templates, pixelTemplate, scheme);
  const Object& markerTemplate = MakeMarkerTemplate(templates);
  const Object& keyTemplate = MakeKeyTemplate(templates, pixelTemplate);

  auto& positioner = scene.CreateObject("ScreenPositioner").AddComponent<Game::ScreenPositioner>();

  Object& keyboardObject = scene.CreateObject("Keyboard");
  auto& keyboard = keyboardObject.AddComponent<Game::Keyboard::Keyboard>();
  keyboard.keyTemplate = &keyTemplate;

  auto& board = scene.CreateObject("Board").AddComponent<Game::Board::Board>();

  Object& waitObject = scene.CreateObject("WaitIndicator");
  waitObject.transform.localScale = {kWaitSignSize, kWaitSignSize, 1};
  // A turning triangle reads as "busy" without a picture of its own.
  auto& waitSign = waitObject.AddComponent<Render::Sprite>(Render::Shape::Triangle, Palette::Text);
  waitSign.sortingOrder = kGlyphOrder;
  auto& waitIndicator = waitObject.AddComponent<Game::WaitIndicator>();

  auto& sceneController = scene.CreateObject("SceneController").AddComponent<Game::SceneController>();

  auto& clicks = scene.CreateObject("ClickController").AddComponent<Game::ClickController>();
  auto& refresher = scene.CreateObject("LayoutRefresher").AddComponent<Game::Utils::LayoutRefresher>();

  positioner.canvas = &canvasRect;
  positioner.keyboard = &keyboard;
  positioner.safeAreaImage = &safeAreaRect;
  positioner.topHeader = topHeader.GetComponent<Ui::UiRect>();
  positioner.bottomBar = bottomBar.GetComponent<Ui::UiRect>();

  board.gameController = &gameController;
  board.screenPositioner = &positioner;
  board.cellTemplate = &cellTemplate;
  board.revealDirectionTriangleTemplate = &markerTemplate;
  board.dictionary = &dictionary;

  gameController.board = &board;
  gameController.keyboard = &keyboard;
  gameController.screenPositioner = &positioner;
  gameController.gameSaver = &gameSaver;
  gameController.statisticsPanel = &statisticsPanel;
  gameController.sceneController = &sceneController;
  gameController.helpPanel = &helpPanel;
  gameController.topHeader = &topHeader;
  gameController.bottomBar = &bottomBar;
  statisticsPanel.board = &board;

  gameSaver.board = &board;

  clicks.gameController = &gameController;
  clicks.dialogBackdrop = &backdrop;
  clicks.board = &board;
  clicks.keyboard = &keyboard;

  sceneController.gameController = &gameController;
  sceneController.canvas = &canvasObject;
  sceneController.topHeader = &topHeader;
  sceneController.board = &board;
  sceneController.keyboard = &keyboard;
  sceneController.screenPositioner = &positioner;
  sceneController.waitIndicator = &waitIndicator;
  sceneController.bottomBar = &bottomBar;
  sceneController.statisticsPanel = &statisticsPanel;

  refresher.screenPositioner = &positioner;
  refresher.board = &board;
  refresher.keyboard = &keyboard;

  // Tab and the arrows reach the header's, the panel's and the bar's
  // buttons; Return stays the board's until the focus is in view.
  auto& focus = scene.CreateObject("KeyboardFocus").AddComponent<Engine::Ui::KeyboardFocus>();
  focus.returnFindsFocus = false;
  focus.keysTaken = [&helpPanel] { return helpPanel.HoldsKeys(); };
  BuildFocusFrame(scene, focus);
  gameController.keyboardFocus = &focus;
}

}  // namespace Scenes
