/*
 * Assembles the game screen in two passes: the components are created and their addresses kept in
 * a GameScreen record, then Wire sets the pointers between them, which run in circles. The header,
 * the bar and the statistics panel take the controller while they are built, so it has to exist
 * before them. Cells, pixels, markers and keys are not made here, just inactive templates that the
 * board and the keyboard are pointed to. The record is a local of BuildGameScene, whereas the
 * components stay with the scene.
 */
#include "Scenes/GameScene.h"

#include "Platform/Render/Camera.h"
#include "Platform/Render/DrawGroup.h"
#include "Platform/Render/LineOutline.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Render/WorldText.h"
#include "Platform/Widgets/Canvas.h"
#include "Platform/Widgets/Image.h"
#include "Platform/Widgets/Label.h"
#include "Platform/Widgets/UiRect.h"
#include "Scenes/FocusFrame.h"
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
namespace Widgets = Platform::Widgets;
namespace Palette = Engine::Colors::Palette;

// Scene data of the game screen.
constexpr float kCameraSize = 5.0f;               // half the world height
constexpr Vec2 kReferenceResolution{1080, 1920};  // canvas layout units
constexpr float kBackdropFade = 0.25f;
constexpr float kWaitSignSize = 0.6f;  // world units

// Drawing order in the world: backgrounds, outlines, then glyphs on top.
constexpr int kBackgroundOrder = 0;
constexpr int kOutlineOrder = 1;
// Also the order of each cell's and key's DrawGroup.
constexpr int kGlyphOrder = 2;

// The sprite begins in the normal colour. The pixel component carries a colour for each of its
// states, so a new state needs its colour set here as well.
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
  // The outline starts without points, so it traces nothing until a copy of the cell is given
  // some.
  o.AddComponent<Render::LineOutline>(std::vector<Vec2>{}, 0.03f, Palette::Outline).sortingOrder =
      kOutlineOrder;
  o.AddComponent<Game::Board::Cell>().checkedColor = scheme.checkedColor;
  // A cell changes rarely and is drawn from up to 35 squares: it is kept as a picture.
  o.AddComponent<Render::DrawGroup>().sortingOrder = kGlyphOrder;
  // The background is a child with the lowest order, so the cell's outline and its pixels are
  // drawn over it.
  Object& background = o.CreateChild("Background");
  background.AddComponent<Render::Sprite>(Render::Shape::RoundedSquare, scheme.checkedColor).sortingOrder =
      kBackgroundOrder;
  Object& pixels = o.CreateChild("Pixels");
  auto& set = pixels.AddComponent<Game::Pixels::Pixels>();
  // Cells and keys use the same Pixels component, and this value tells it which of the two it
  // serves.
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

// The template holds a caption, a backspace icon and a set of pixels side by side and doesn't
// choose between them. The caption is empty, so a key that shows one must be given its text.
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
  // Only the address is kept, so the pixel template has to stay alive for as long as keys are made
  // from this one.
  set.pixelTemplate = &pixelTemplate;
  return o;
}

// Templates stay inactive; copies of them become the cells, pixels,
// markers and keys.
struct Templates {
  const Object* pixel = nullptr;
  const Object* cell = nullptr;
  const Object* marker = nullptr;
  const Object* key = nullptr;
};

// The parent is switched off before it has children, so no template is ever active, not even while
// it is being put together.
Templates MakeTemplates(Scene& scene, const Engine::Colors::ColorScheme& scheme) {
  Object& templates = scene.CreateObject("Templates");
  templates.SetActive(false);
  Templates made;
  // Comes first, because the cell and key templates both store its address.
  made.pixel = &MakePixelTemplate(templates, scheme.pixelStatus);
  made.cell = &MakeCellTemplate(templates, *made.pixel, scheme);
  made.marker = &MakeMarkerTemplate(templates);
  made.key = &MakeKeyTemplate(templates, *made.pixel);
  return made;
}

// The components of the game screen, as they are made; Wire connects them.
struct GameScreen {
  // These pointers own nothing. Each is null until its builder has run, and Wire follows them
  // without a test, so all of them must be filled in before it is called.
  Game::Dictionary::Dictionary* dictionary = nullptr;
  Object* canvasObject = nullptr;
  // The rectangle on canvasObject itself, kept apart because the positioner works with the
  // rectangle and the scene controller with the object.
  Widgets::UiRect* canvasRect = nullptr;
  Widgets::UiRect* safeAreaRect = nullptr;
  Game::GameController* gameController = nullptr;
  Game::GameSaver::GameSaver* gameSaver = nullptr;
  Game::TopHeader* topHeader = nullptr;
  Game::BottomBar* bottomBar = nullptr;
  Engine::Dialog::DialogBackdrop* backdrop = nullptr;
  Game::Statistics::StatisticsPanel* statisticsPanel = nullptr;
  Game::HelpPanel::HelpPanel* helpPanel = nullptr;
  Templates templates;
  Game::ScreenPositioner* positioner = nullptr;
  Game::Keyboard::Keyboard* keyboard = nullptr;
  Game::Board::Board* board = nullptr;
  Game::WaitIndicator* waitIndicator = nullptr;
  Game::SceneController* sceneController = nullptr;
  Game::ClickController* clicks = nullptr;
  Game::Utils::LayoutRefresher* refresher = nullptr;
};

void BuildCamera(Scene& scene) {
  auto& cam = scene.CreateObject("Main Camera").AddComponent<Render::Camera>();
  // Being half the height, 5 shows 10 world units from bottom to top, so the wait sign at 0.6
  // takes about 6 percent of the screen's height.
  cam.orthographicSize = kCameraSize;
  cam.backgroundColor = Palette::Background;
}

// The canvas, and in it the safe-area image that the header sits in.
void BuildCanvas(Scene& scene, GameScreen& s) {
  Object& canvasObject = scene.CreateObject("Canvas");
  s.canvasObject = &canvasObject;
  s.canvasRect = &canvasObject.AddComponent<Widgets::UiRect>();
  auto& canvas = canvasObject.AddComponent<Widgets::Canvas>();
  canvas.referenceResolution = kReferenceResolution;
  // Scales by the shorter side, so the layout keeps at least 1080 units both ways on a turned
  // phone.
  canvas.matchShorterSide = true;

  s.safeAreaRect = &canvasObject.CreateChild("SafeArea").AddComponent<Widgets::UiRect>();
  // Given no anchors or place here; Wire hands this rectangle to the positioner as its safe-area
  // image.
  s.safeAreaRect->sizeDelta = {0, 0};
}

// Dialogs come last on the canvas, over everything, behind their dim.
void BuildDialogs(GameScreen& s, const Engine::Colors::ColorScheme& scheme) {
  Object& canvasObject = *s.canvasObject;
  // Made before the panels, as later children are drawn over earlier ones: the dim has to cover
  // the game's controls but not the dialogs.
  Object& backdropObject = canvasObject.CreateChild("DialogBackdrop");
  backdropObject.AddComponent<Widgets::UiRect>().Stretch();
  backdropObject.AddComponent<Widgets::Image>(Palette::Clear);
  s.backdrop = &backdropObject.AddComponent<Engine::Dialog::DialogBackdrop>();
  s.backdrop->showDuration = kBackdropFade;
  // The image starts clear, and this is the colour it has when the dim is fully in.
  s.backdrop->visibleColor = Palette::GameDim;
  // Kept inactive until it is wanted, since even a clear image of this size would lie over the
  // buttons.
  backdropObject.SetActive(false);
  // This panel gets the shared backdrop and the controller; the help panel below is built with
  // neither.
  s.statisticsPanel =
      &GameScreenUi::BuildStatisticsPanel(canvasObject, *s.backdrop, *s.gameController, scheme);
  s.helpPanel = &BuildHelpPanel(canvasObject, scheme);

  // Last on the canvas, so that it is drawn over the rest.
  auto& notice = Engine::Ui::Notice::Create(canvasObject);
  // The reporter sits on the notice's own object, so the two live and end together.
  notice.GetObject().AddComponent<Game::Results::SaveFailureReporter>().notice = &notice;
  // Set afterwards because the notice has to be made after the panel to be drawn over it.
  s.statisticsPanel->notice = &notice;
}

// A turning triangle reads as "busy" without a picture of its own.
Game::WaitIndicator& BuildWaitIndicator(Scene& scene) {
  Object& waitObject = scene.CreateObject("WaitIndicator");
  // The sprite is sized by scaling its object, with z left at 1.
  waitObject.transform.localScale = {kWaitSignSize, kWaitSignSize, 1};
  auto& waitSign = waitObject.AddComponent<Render::Sprite>(Render::Shape::Triangle, Palette::Text);
  waitSign.sortingOrder = kGlyphOrder;
  return waitObject.AddComponent<Game::WaitIndicator>();
}

// Each component's references to the others, as it declares them.
void Wire(const GameScreen& s) {
  // The record is const, but that protects just the pointers in it; the components they lead to
  // are changed here.
  s.keyboard->keyTemplate = s.templates.key;

  s.positioner->canvas = s.canvasRect;
  s.positioner->keyboard = s.keyboard;
  s.positioner->safeAreaImage = s.safeAreaRect;
  // The positioner places rectangles, so it gets the UiRect on the header's object and not the
  // header component; the same goes for the bar.
  s.positioner->topHeader = s.topHeader->GetComponent<Widgets::UiRect>();
  s.positioner->bottomBar = s.bottomBar->GetComponent<Widgets::UiRect>();

  // The board and the controller point at each other, which is why neither could be given the
  // other when it was made.
  s.board->gameController = s.gameController;
  s.board->screenPositioner = s.positioner;
  s.board->cellTemplate = s.templates.cell;
  s.board->revealDirectionTriangleTemplate = s.templates.marker;
  s.board->dictionary = s.dictionary;

  s.gameController->board = s.board;
  s.gameController->keyboard = s.keyboard;
  s.gameController->screenPositioner = s.positioner;
  s.gameController->gameSaver = s.gameSaver;
  s.gameController->statisticsPanel = s.statisticsPanel;
  s.gameController->sceneController = s.sceneController;
  s.gameController->helpPanel = s.helpPanel;
  s.gameController->topHeader = s.topHeader;
  s.gameController->bottomBar = s.bottomBar;
  // The panel was built before the board existed, so this pointer has to wait until now.
  s.statisticsPanel->board = s.board;

  // The controller reaches the saver and the saver reaches the board, so all three must live
  // equally long.
  s.gameSaver->board = s.board;

  s.clicks->gameController = s.gameController;
  s.clicks->dialogBackdrop = s.backdrop;
  s.clicks->board = s.board;
  s.clicks->keyboard = s.keyboard;

  // The scene controller is joined to nearly every visible part: the canvas, the bars, the board,
  // the keyboard, the wait sign and the statistics panel. A new part that it has to handle needs
  // its pointer added here.
  s.sceneController->gameController = s.gameController;
  s.sceneController->canvas = s.canvasObject;
  s.sceneController->topHeader = s.topHeader;
  s.sceneController->board = s.board;
  s.sceneController->keyboard = s.keyboard;
  s.sceneController->screenPositioner = s.positioner;
  s.sceneController->waitIndicator = s.waitIndicator;
  s.sceneController->bottomBar = s.bottomBar;
  s.sceneController->statisticsPanel = s.statisticsPanel;

  // The refresher gets the positioner together with the two things laid out in the world, the
  // board and the keyboard.
  s.refresher->screenPositioner = s.positioner;
  s.refresher->board = s.board;
  s.refresher->keyboard = s.keyboard;
}

// Tab and the arrows reach the header's, the panel's and the bar's
// buttons; Return stays the board's until the focus is in view.
void BuildKeyboardFocus(Scene& scene, const GameScreen& s) {
  auto& focus = scene.CreateObject("KeyboardFocus").AddComponent<Engine::Ui::KeyboardFocus>();
  focus.returnFindsFocus = false;
  // The lambda below outlives the GameScreen record, so it captures the panel and not the record.
  Game::HelpPanel::HelpPanel& helpPanel = *s.helpPanel;
  // A function and not a value, so the panel's answer is the current one each time the focus asks.
  focus.keysTaken = [&helpPanel] { return helpPanel.HoldsKeys(); };
  BuildFocusFrame(scene, focus);
  // Set here and not in Wire, because the focus is made after Wire has run.
  s.gameController->keyboardFocus = &focus;
}

}  // namespace

void BuildGameScene(Scene& scene) {
  BuildCamera(scene);
  scene.CreateObject("ScreenSafeArea").AddComponent<Engine::ScreenSafeArea>();
  auto& colors = scene.CreateObject("Colors").AddComponent<Engine::Colors::Colors>();
  // Copied once before anything is coloured; the bar, the dialogs and the templates all take their
  // colours from this one copy.
  const Engine::Colors::ColorScheme scheme = colors.For(Engine::Colors::Colors::Chosen());
  // Not kept in the record, as no other component is given a pointer to it here.
  scene.CreateObject("PixelFont").AddComponent<Game::PixelFont::PixelFont>();

  GameScreen s;
  s.dictionary = &scene.CreateObject("Dictionary").AddComponent<Game::Dictionary::Dictionary>();
  BuildCanvas(scene, s);
  // The controller comes first: the bars and dialogs call it.
  Object& controllers = scene.CreateObject("Controllers");
  s.gameController = &controllers.AddComponent<Game::GameController>();
  // Shares an object with the controller, so both are active or inactive together.
  s.gameSaver = &controllers.AddComponent<Game::GameSaver::GameSaver>();
  // A child of the safe area, so it moves with that rectangle. The bar is a child of the canvas
  // itself and is placed by the positioner on its own.
  s.topHeader = &GameScreenUi::BuildTopHeader(s.safeAreaRect->GetObject(), *s.gameController);
  // The bar takes the keyboard's place after a game.
  s.bottomBar = &GameScreenUi::BuildBottomBar(*s.canvasObject, *s.gameController, scheme);
  BuildDialogs(s, scheme);

  // The templates may be made this late because the board and the keyboard get them in Wire and
  // not on creation.
  s.templates = MakeTemplates(scene, scheme);
  s.positioner = &scene.CreateObject("ScreenPositioner").AddComponent<Game::ScreenPositioner>();
  s.keyboard = &scene.CreateObject("Keyboard").AddComponent<Game::Keyboard::Keyboard>();
  s.board = &scene.CreateObject("Board").AddComponent<Game::Board::Board>();
  s.waitIndicator = &BuildWaitIndicator(scene);
  s.sceneController = &scene.CreateObject("SceneController").AddComponent<Game::SceneController>();
  s.clicks = &scene.CreateObject("ClickController").AddComponent<Game::ClickController>();
  s.refresher = &scene.CreateObject("LayoutRefresher").AddComponent<Game::Utils::LayoutRefresher>();

  // Has to follow the last creation above, as a component made later would be passed on as null.
  // The keyboard focus comes after it and sets its own link to the controller.
  Wire(s);
  BuildKeyboardFocus(scene, s);
}

}  // namespace Scenes
