#include "Scenes/MainMenuScene.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Render/PixelIcon.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Canvas.h"
#include "Platform/Ui/Image.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/Slider.h"
#include "Platform/Ui/UiRect.h"
#include "Scenes/AskForRateDialogScene.h"
#include "Scenes/HelpPages.h"
#include "Scripts/Engine/Colors/Colors.h"
#include "Scripts/Engine/Colors/Palette.h"
#include "Scripts/Engine/Dialog/DialogBackdrop.h"
#include "Scripts/Engine/MakerSettings.h"
#include "Scripts/Engine/SafeAreaAdjuster.h"
#include "Scripts/Engine/ScreenSafeArea.h"
#include "Scripts/Engine/Ui/CanvasAspectMatch.h"
#include "Scripts/Engine/Ui/KeyboardFocus.h"
#include "Scripts/Game/HelpPanel/HelpPanel.h"
#include "Scripts/Game/Level/LevelPackData.h"
#include "Scripts/Game/Level/LevelPackMethods.h"
#include "Scripts/Game/PixelFont/PixelFont.h"
#include "Scripts/MainMenu/DailyPanel/DailyPanel.h"
#include "Scripts/MainMenu/DailyPanel/DailyPuzzlesButton.h"
#include "Scripts/MainMenu/Dialogs/SettingsDialog.h"
#include "Scripts/MainMenu/LevelsPanel/LevelsButton.h"
#include "Scripts/MainMenu/LevelsPanel/LevelsPanel.h"
#include "Scripts/MainMenu/Logo.h"
#include "Scripts/MainMenu/MainMenuController.h"
#include "Scripts/MainMenu/MenuIcons.h"
#include "Scripts/MainMenu/Modes/AboutPanel.h"
#include "Scripts/MainMenu/Modes/AboutPanelPointerClickHandler.h"
#include "Scripts/MainMenu/Modes/Buttons.h"
#include "Scripts/MainMenu/Modes/ModesButtons.h"
#include "Scripts/MainMenu/Modes/ModesPanel.h"
#include "Scripts/MainMenu/PanelSwitcher.h"
#include "Scripts/MainMenu/SchemeTint.h"
#include "Scripts/MainMenu/UiRectSlider.h"

namespace Scenes {
namespace {

using Game::Level::LevelPackId;
using MainMenu::SchemeTint;
using Platform::Color;
using Platform::Object;
using Platform::Vec2;
using Role = MainMenu::SchemeTint::Role;
using Icon = std::shared_ptr<const Platform::Render::PixelIcon>;
namespace Ui = Platform::Ui;
namespace Render = Platform::Render;
namespace Palette = Engine::Colors::Palette;

// Scene data of the menu, in layout units of a 1080 by 1920 canvas that
// grows in height on tall screens and in width on wide ones.
constexpr Vec2 kReferenceResolution{1080, 1920};
constexpr float kColumnWidth = 1080;
constexpr float kLogoHeight = 240;
constexpr float kLogoTop = 120;
constexpr float kBelowLogo = 400;       // room the full-size title takes at the top
constexpr float kBelowSmallLogo = 170;  // and the shrunk one
constexpr float kButtonsHeight = 340;   // the modes panel's row of small buttons

struct Place {
  Vec2 anchorMin{0.5f, 1}, anchorMax{0.5f, 1};
  Vec2 size{0, 0};
  Vec2 position{0, 0};
  Vec2 pivot{0.5f, 1};
};

// A rectangle centred on the horizontal middle, `top` below its parent's top.
Place Top(float top, Vec2 size, float x = 0) { return {{0.5f, 1}, {0.5f, 1}, size, {x, -top}, {0.5f, 1}}; }
Place Full() { return {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}}; }
Place Span(Vec2 anchorMin, Vec2 anchorMax) { return {anchorMin, anchorMax, {0, 0}, {0, 0}, {0.5f, 0.5f}}; }

Ui::UiRect& Placed(Object& o, const Place& p) {
  auto& rect = o.AddComponent<Ui::UiRect>();
  rect.anchorMin = p.anchorMin;
  rect.anchorMax = p.anchorMax;
  rect.sizeDelta = p.size;
  rect.anchoredPosition = p.position;
  rect.pivot = p.pivot;
  return rect;
}

Ui::Label& AddLabel(Object& parent, const std::string& name, const std::string& text, float size,
                    const Place& p, Role role, bool bold = false,
                    Render::HorizontalAlignment align = Render::HorizontalAlignment::Center) {
  Object& o = parent.CreateChild(name);
  Placed(o, p);
  auto& label = o.AddComponent<Ui::Label>(text, size);
  label.bold = bold;
  label.horizontalAlignment = align;
  o.AddComponent<SchemeTint>(role);
  return label;
}

// Without a role the icon's colour is left to its owner.
Ui::Image& AddIcon(Object& parent, const Icon& icon, const Place& p, std::optional<Role> role) {
  Object& o = parent.CreateChild("Icon");
  Placed(o, p);
  auto& image = o.AddComponent<Ui::Image>(Color{}, Render::Shape::Icon);
  image.icon = icon;
  image.raycastTarget = false;
  if (role) o.AddComponent<SchemeTint>(*role);
  return image;
}

// A rounded button, named so that a script can press it.
Object& AddButton(Object& parent, const std::string& name, const Place& p, std::function<void()> onClick,
                  Render::Shape shape = Render::Shape::RoundedSquare, bool tinted = true) {
  Object& o = parent.CreateChild(name);
  Placed(o, p);
  auto& image = o.AddComponent<Ui::Image>(Color{}, shape);
  image.cornerRadius = 0.22f;
  if (tinted) o.AddComponent<SchemeTint>(Role::ButtonBackground);
  o.AddComponent<Ui::Button>(std::move(onClick));
  return o;
}

// A wide button with an icon on the left and a caption.
Object& AddWideButton(Object& parent, const std::string& name, const std::string& caption, const Icon& icon,
                      const Place& p, std::function<void()> onClick) {
  Object& o = AddButton(parent, name, p, std::move(onClick));
  AddIcon(o, icon,
          {{0, 0.5f}, {0, 0.5f}, {p.size.y * 0.42f, p.size.y * 0.42f}, {p.size.y * 0.5f, 0}, {0.5f, 0.5f}},
          Role::Text);
  AddLabel(o, "Label", caption, p.size.y * 0.3f, Span({0.1f, 0}, {0.9f, 1}), Role::Text, true).wrap = false;
  return o;
}

Object& AddBackButton(Object& parent, const std::string& name, float top, std::function<void()> onClick) {
  return AddWideButton(parent, name, "BACK", MainMenu::MenuIcons::Back(), Top(top, {420, 120}),
                       std::move(onClick));
}

// The part of a panel between the title and `belowBottom` from the bottom,
// with a block of fixed height centred in it.
Object& AddBlock(Object& panel, float belowTop, float height, float belowBottom = 0) {
  Object& area = panel.CreateChild("Area");
  auto& rect = Placed(area, Full());
  rect.SetOffsetMin({0, belowBottom});
  rect.SetOffsetMax({0, -belowTop});
  Object& block = area.CreateChild("Block");
  Placed(block, {{0.5f, 0.5f}, {0.5f, 0.5f}, {1000, height}, {0, 0}, {0.5f, 0.5f}});
  return block;
}

Object& AddPanel(Object& column, const char* name) {
  Object& o = column.CreateChild(name);
  Placed(o, Full());
  o.AddComponent<MainMenu::UiRectSlider>();  // slides one canvas width
  return o;
}

struct Menu {
  MainMenu::MainMenuController* controller = nullptr;
  MainMenu::PanelSwitcher* switcher = nullptr;
  MainMenu::Modes::ModesPanel* modes = nullptr;
  MainMenu::LevelsPanel::LevelsPanel* levels = nullptr;
  MainMenu::DailyPanel::DailyPanel* daily = nullptr;
  MainMenu::Dialogs::SettingsDialog* settings = nullptr;
};

void BuildLogo(Object& column, MainMenu::PanelSwitcher& switcher, MainMenu::MainMenuController& controller) {
  Object& o = column.CreateChild("Logo");
  Placed(o, Top(kLogoTop, {1000, kLogoHeight}));
  auto& title = o.AddComponent<Ui::Label>("TAVRENQUIL", 124, Palette::Text);
  title.bold = true;
  title.wrap = false;
  // Before the logo, which keeps the title's colour for its fade-in.
  o.AddComponent<MainMenu::SchemeTint>(MainMenu::SchemeTint::Role::Text);
  auto& logo = o.AddComponent<MainMenu::Logo>();
  logo.slideYBy = 0.3f;
  switcher.logo = &logo;
  controller.logo = &logo;
}

void BuildModesPanel(Object& column, Menu& m) {
  Object& panel = AddPanel(column, "ModesPanel");
  auto& modes = panel.AddComponent<MainMenu::Modes::ModesPanel>();
  m.modes = &modes;

  Object& group = AddBlock(panel, kBelowLogo, 700, kButtonsHeight).CreateChild("ModesButtons");
  Placed(group, Full());
  group.AddComponent<MainMenu::UiRectSlider>();
  modes.modesButtons = &group.AddComponent<MainMenu::Modes::ModesButtons>();
  AddWideButton(group, "Play", "PLAY", MainMenu::MenuIcons::Grid(), Top(0, {860, 190}),
                [&modes] { modes.OnPlayClick(); });
  AddWideButton(group, "Daily", "DAILY PUZZLES", MainMenu::MenuIcons::Calendar(), Top(230, {860, 190}),
                [&modes] { modes.OnDailyClick(); });
  AddLabel(group, "NextPuzzlesCaption", "Next daily puzzles in", 40, Top(470, {900, 60}), Role::SubtleText);
  modes.nextPuzzlesText = &AddLabel(group, "NextPuzzles", "", 76, Top(530, {900, 100}), Role::Accent, true);

  Object& buttons = panel.CreateChild("Buttons");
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
  MainMenu::MainMenuController& controller = *m.controller;
  const Small smalls[] = {
      {"Help", "HELP", MainMenu::MenuIcons::Help(), -300, [&modes] { modes.OnHelpClick(); }},
      {"About", "ABOUT", MainMenu::MenuIcons::About(), 0, [&modes] { modes.OnAboutClick(); }},
      {"Settings", "SETTINGS", MainMenu::MenuIcons::Settings(), 300,
       [&controller] { controller.OnSettingsClick(); }},
  };
  for (const Small& s : smalls) {
    Object& b = AddButton(buttons, s.name, Top(20, {180, 180}, s.x), s.onClick, Render::Shape::Circle);
    AddIcon(b, s.icon, {{0.5f, 0.5f}, {0.5f, 0.5f}, {80, 80}, {0, 0}, {0.5f, 0.5f}}, Role::Text);
    AddLabel(buttons, std::string(s.name) + "Caption", s.caption, 36, Top(240, {280, 50}, s.x),
             Role::SubtleText);
  }
}

std::string AboutText() {
  const Engine::MakerSettings& maker = Engine::MakerSettings::Current();
  return "Find the hidden word of five or six letters. Every letter is drawn in pixels, and every guess is "
         "answered pixel by pixel.\n\nMade by " +
         maker.publisherName +
         ". Find <link=\"games\">more of our games</link> in the store, read our <link=\"policy\">privacy "
         "policy</link>, or <link=\"email\">write to us</link>.";
}

void BuildAboutPanel(Object& column, Menu& m) {
  Object& panel = AddPanel(column, "AboutPanel");
  auto& about = panel.AddComponent<MainMenu::Modes::AboutPanel>();
  m.modes->aboutPanel = &about;
  m.controller->aboutPanel = &about;
  Object& block = AddBlock(panel, kBelowLogo, 1000);
  AddLabel(block, "AboutTitle", "ABOUT", 72, Top(0, {900, 100}), Role::Text, true);
  auto& text = AddLabel(block, "AboutText", AboutText(), 46, Top(130, {900, 640}), Role::Text);
  text.lineSpacing = 1.15f;
  text.verticalAlignment = Render::VerticalAlignment::Top;
  text.raycastTarget = true;
  text.linkStyle.underline = true;
  text.linkStyle.color = Palette::Default.levelButton.finished;
  text.GetObject().AddComponent<MainMenu::Modes::AboutPanelPointerClickHandler>();
  MainMenu::Modes::ModesPanel& modes = *m.modes;
  AddBackButton(block, "AboutBack", 820, [&modes] { modes.OnAboutCloseClick(); });
  panel.SetActive(false);
}

void BuildLevelsPanel(Object& column, Menu& m) {
  Object& panel = AddPanel(column, "LevelsPanel");
  auto& levels = panel.AddComponent<MainMenu::LevelsPanel::LevelsPanel>();
  m.levels = &levels;
  constexpr float kButtonTop = 120, kStep = 178, kHeight = 160;
  const LevelPackId packs[] = {LevelPackId::Practice, LevelPackId::Normal1, LevelPackId::Normal2,
                               LevelPackId::Normal3,  LevelPackId::Hard1,   LevelPackId::Hard2,
                               LevelPackId::Hard3};
  const float backTop = kButtonTop + kStep * std::size(packs) + 20;
  Object& block = AddBlock(panel, kBelowSmallLogo, backTop + 120);
  AddLabel(block, "LevelsTitle", "LEVELS", 72, Top(0, {900, 100}), Role::Text, true);
  int index = 0;
  for (const LevelPackId id : packs) {
    // Named after the pack, as the results file and --start name it.
    Object& o = block.CreateChild(Game::Level::LevelPackMethods::GetId(id));
    Placed(o, Top(kButtonTop + kStep * index++, {1000, kHeight}));
    auto& image = o.AddComponent<Ui::Image>(Color{}, Render::Shape::RoundedSquare);
    image.cornerRadius = 0.2f;
    auto& button = o.AddComponent<MainMenu::LevelsPanel::LevelsButton>();
    o.AddComponent<Ui::Button>([&button] { button.OnClick(); });
    button.levelPackId = id;
    button.buttonImage = &image;
    button.playSprite = MainMenu::MenuIcons::Play();
    button.finishedSprite = MainMenu::MenuIcons::Finished();
    // The icon's colour says the pack's state; the button sets it.
    button.iconImage =
        &AddIcon(o, button.playSprite, {{0, 0.5f}, {0, 0.5f}, {70, 70}, {75, 0}, {0.5f, 0.5f}}, std::nullopt);
    using A = Render::HorizontalAlignment;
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
    for (Ui::Label* text : {button.textLabel, button.textTries, button.textPlayed, button.textPlayedCount,
                            button.textSolved, button.textSolvedCount})
      text->wrap = false;
  }
  AddBackButton(block, "LevelsBack", backTop, [&levels] { levels.OnBackClick(); });
}

void BuildDailyPanel(Object& column, Menu& m) {
  Object& panel = AddPanel(column, "DailyPanel");
  auto& daily = panel.AddComponent<MainMenu::DailyPanel::DailyPanel>();
  m.daily = &daily;
  Object& block = AddBlock(panel, kBelowSmallLogo, 1330);
  AddLabel(block, "DailyTitle", "DAILY PUZZLES", 72, Top(0, {900, 100}), Role::Text, true);
  daily.nextPuzzlesCaption =
      &AddLabel(block, "NextPuzzlesCaption", "Next puzzles in", 40, Top(115, {900, 56}), Role::SubtleText);
  daily.nextPuzzlesText = &AddLabel(block, "NextPuzzles", "", 68, Top(170, {900, 90}), Role::Accent, true);
  daily.firstPuzzlesText = &AddLabel(block, "FirstPuzzles", "", 38, Top(265, {1000, 56}), Role::Text);
  daily.firstPuzzlesText->wrap = false;

  constexpr float kSize = 270, kGap = 300;
  const char* columns[] = {"NORMAL", "PLUS", "PRO"};
  for (int c = 0; c < 3; ++c) {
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
    const float top = 420 + r * 380;
    AddLabel(block, std::string("Letters") + std::to_string(5 + r), rows[r].caption, 40, Top(top, {900, 56}),
             Role::Text, true);
    for (int c = 0; c < 3; ++c) {
      const LevelPackId id = rows[r].packs[c];
      Object& o = block.CreateChild(Game::Level::LevelPackMethods::GetId(id));
      Placed(o, Top(top + 70, {kSize, kSize}, (c - 1) * kGap));
      auto& image = o.AddComponent<Ui::Image>(Color{}, Render::Shape::RoundedSquare);
      image.cornerRadius = 0.18f;
      auto& button = o.AddComponent<MainMenu::DailyPanel::DailyPuzzlesButton>();
      auto& tap = o.AddComponent<Ui::Button>([&button] { button.OnClick(); });
      tap.disabledColor = {0.55f, 0.55f, 0.55f, 0.45f};
      button.levelPackId = id;
      button.dailyPanel = &daily;
      button.buttonImage = &image;
      button.playSprite = MainMenu::MenuIcons::Play();
      button.finishedSprite = MainMenu::MenuIcons::Finished();
      button.lostSprite = MainMenu::MenuIcons::Lost();
      Object& icon = o.CreateChild("Icon");
      Placed(icon, {{0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 25}, {0.5f, 0.5f}});
      button.iconImage = &icon.AddComponent<Ui::Image>(Color{}, Render::Shape::Icon);
      button.iconImage->raycastTarget = false;
      Object& attempts = o.CreateChild("Attempts");
      Placed(attempts, Span({0, 0.05f}, {1, 0.35f}));
      button.attemptsText = &attempts.AddComponent<Ui::Label>("", 52);
      button.attemptsText->bold = true;
    }
  }
  AddBackButton(block, "DailyBack", 1210, [&daily] { daily.OnBackClick(); });
  // Inactive as authored: it wakes when it is first shown.
  panel.SetActive(false);
}

void BuildSettingsDialog(Object& canvasObject, Menu& m) {
  Object& backdropObject = canvasObject.CreateChild("DialogBackdrop");
  Placed(backdropObject, Full());
  backdropObject.AddComponent<Ui::Image>(Palette::Clear);
  auto& backdrop = backdropObject.AddComponent<Engine::Dialog::DialogBackdrop>();
  backdrop.visibleColor = Palette::MenuDim;
  backdropObject.SetActive(false);

  Object& o = canvasObject.CreateChild("SettingsDialog");
  Placed(o, Full());
  auto& settings = o.AddComponent<MainMenu::Dialogs::SettingsDialog>();
  m.settings = &settings;
  m.controller->settingsDialog = &settings;
  settings.dialogBackdrop = &backdrop;
  settings.showDuration = 0.35f;
  // Top down: title, sound, colours, the privacy row when adverts are
  // asked about; the close button at the bottom. Buttons are 150 units
  // high, 48 dp on the narrowest phone.
  settings.heightWithoutAdsSettings = 790;
  settings.heightWithAdsSettings = 970;

  Object& body = o.CreateChild("Dialog");
  settings.dialog = &Placed(body, {{0.5f, 0.5f}, {0.5f, 0.5f}, {920, 790}, {0, 0}, {0.5f, 0.5f}});
  auto& bodyImage = body.AddComponent<Ui::Image>(Palette::MenuCard, Render::Shape::RoundedSquare);
  bodyImage.cornerRadius = 0.06f;
  AddLabel(body, "SettingsTitle", "SETTINGS", 64, Top(40, {800, 90}), Role::Text, true);

  AddLabel(body, "SoundCaption", "Sound volume", 42, Top(150, {760, 60}), Role::SubtleText, false,
           Render::HorizontalAlignment::Left);
  Object& track = body.CreateChild("SoundVolume");
  Placed(track, Top(230, {760, 50}));
  auto& trackImage = track.AddComponent<Ui::Image>(Palette::Control, Render::Shape::RoundedSquare);
  trackImage.cornerRadius = 0.5f;
  auto& slider = track.AddComponent<Ui::Slider>();
  slider.minValue = 0;
  slider.maxValue = 10;
  slider.wholeNumbers = true;
  Object& fill = track.CreateChild("Fill");
  slider.fillRect = &Placed(fill, Span({0, 0}, {0, 1}));
  auto& fillImage = fill.AddComponent<Ui::Image>(Color{}, Render::Shape::RoundedSquare);
  fillImage.cornerRadius = 0.5f;
  fillImage.raycastTarget = false;
  fill.AddComponent<SchemeTint>(Role::Accent);
  Object& handle = track.CreateChild("Handle");
  slider.handleRect = &Placed(handle, {{0, 0.5f}, {0, 0.5f}, {80, 80}, {0, 0}, {0.5f, 0.5f}});
  auto& handleImage = handle.AddComponent<Ui::Image>(Color{}, Render::Shape::Circle);
  handleImage.raycastTarget = false;
  handle.AddComponent<SchemeTint>(Role::Text);
  slider.onValueChanged = [&settings](float) { settings.OnSoundVolumeChange(); };
  settings.soundVolumeSlider = &slider;

  AddLabel(body, "SchemeCaption", "Colours", 42, Top(310, {760, 60}), Role::SubtleText, false,
           Render::HorizontalAlignment::Left);
  using Scheme = Engine::Colors::Colors::Scheme;
  // The dialog marks the chosen one itself.
  Object& plain = AddButton(
      body, "SchemeDefault", Top(380, {370, 150}, -195),
      [&settings] { settings.OnColorSchemeClick(Scheme::Default); }, Render::Shape::RoundedSquare, false);
  AddLabel(plain, "Label", "DEFAULT", 40, Full(), Role::Text, true);
  Object& high = AddButton(
      body, "SchemeHighContrast", Top(380, {370, 150}, 195),
      [&settings] { settings.OnColorSchemeClick(Scheme::HighContrast); }, Render::Shape::RoundedSquare,
      false);
  AddLabel(high, "Label", "HIGH CONTRAST", 34, Full(), Role::Text, true);
  settings.defaultSchemeImage = plain.GetComponent<Ui::Image>();
  settings.highContrastSchemeImage = high.GetComponent<Ui::Image>();

  Object& privacy = body.CreateChild("PrivacyRow");
  Placed(privacy, Top(560, {760, 150}));
  Object& privacyButton =
      AddButton(privacy, "PrivacySettings", Full(), [&settings] { settings.OnAdsSettingsClick(); });
  settings.adsTypeText = &AddLabel(privacyButton, "Label", "", 40, Full(), Role::Text, true);
  settings.adSettingsPanel = &privacy;

  AddWideButton(body, "SettingsClose", "CLOSE", MainMenu::MenuIcons::Close(),
                {{0.5f, 0}, {0.5f, 0}, {420, 150}, {0, 40}, {0.5f, 0}}, [&settings] { settings.Close(); });
  o.SetActive(false);
}

}  // namespace

void BuildFocusFrame(Platform::Scene& scene, Engine::Ui::KeyboardFocus& focus, int sortOrder,
                     const std::string& namePrefix) {
  // Layout units are screen pixels here, as the focus measures the buttons.
  Object& canvasObject = scene.CreateObject(namePrefix + "FocusCanvas");
  canvasObject.AddComponent<Ui::UiRect>();
  auto& canvas = canvasObject.AddComponent<Ui::Canvas>();
  canvas.scaleWithScreenSize = false;
  canvas.sortOrder = sortOrder;
  Object& frame = canvasObject.CreateChild(namePrefix + "FocusFrame");
  focus.frame = &Placed(frame, {{0, 0}, {0, 0}, {10, 10}, {0, 0}, {0, 0}});
  constexpr float kLine = 6;
  const Place bars[] = {{{0, 0}, {1, 0}, {0, kLine}, {0, 0}, {0.5f, 0}},
                        {{0, 1}, {1, 1}, {0, kLine}, {0, 0}, {0.5f, 1}},
                        {{0, 0}, {0, 1}, {kLine, 0}, {0, 0}, {0, 0.5f}},
                        {{1, 0}, {1, 1}, {kLine, 0}, {0, 0}, {1, 0.5f}}};
  for (const Place& p : bars) {
    Object& bar = frame.CreateChild("Bar");
    Placed(bar, p);
    bar.AddComponent<Ui::Image>().raycastTarget = false;
    bar.AddComponent<SchemeTint>(Role::Accent);
  }
  frame.SetActive(false);
}

void BuildMainMenuScene(Platform::Scene& scene) {
  scene.CreateObject("ScreenSafeArea").AddComponent<Engine::ScreenSafeArea>();
  auto& colors = scene.CreateObject("Colors").AddComponent<Engine::Colors::Colors>();
  // The help pages draw their pictures with the game's glyphs.
  scene.CreateObject("PixelFont").AddComponent<Game::PixelFont::PixelFont>();

  Object& canvasObject = scene.CreateObject("Canvas");
  canvasObject.AddComponent<Ui::UiRect>();
  auto& canvas = canvasObject.AddComponent<Ui::Canvas>();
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

  Menu m;
  Object& controllerObject = scene.CreateObject("MainMenuController");
  m.controller = &controllerObject.AddComponent<MainMenu::MainMenuController>();
  m.switcher = &controllerObject.AddComponent<MainMenu::PanelSwitcher>();
  m.controller->panelSwitcher = m.switcher;

  BuildLogo(column, *m.switcher, *m.controller);
  BuildModesPanel(column, m);
  BuildAboutPanel(column, m);
  BuildLevelsPanel(column, m);
  BuildDailyPanel(column, m);
  // The dialogs have a canvas of their own, scaled by the screen's shorter
  // side: their buttons keep their size when a phone is turned, where the
  // menu's column shrinks to keep its whole height on screen.
  Object& dialogCanvasObject = scene.CreateObject("DialogCanvas");
  dialogCanvasObject.AddComponent<Ui::UiRect>();
  auto& dialogCanvas = dialogCanvasObject.AddComponent<Ui::Canvas>();
  dialogCanvas.referenceResolution = kReferenceResolution;
  dialogCanvas.matchShorterSide = true;
  dialogCanvas.sortOrder = 1;
  BuildSettingsDialog(dialogCanvasObject, m);
  m.controller->askForRateDialog = &BuildAskForRateDialog(dialogCanvasObject, *m.settings->dialogBackdrop);
  Game::HelpPanel::HelpPanel& help =
      BuildHelpPanel(dialogCanvasObject, colors.For(Engine::Colors::Colors::Chosen()));
  // The first page for the normal reveal mode; closing needs nothing here.
  m.modes->showHelp = [&help] { help.Show([] {}, false); };

  m.switcher->modesPanel = m.modes;
  m.switcher->levelsPanel = m.levels;
  m.switcher->dailyPanel = m.daily;
  m.modes->panelSwitcher = m.switcher;
  m.levels->panelSwitcher = m.switcher;
  m.daily->panelSwitcher = m.switcher;

  auto& focus = scene.CreateObject("KeyboardFocus").AddComponent<Engine::Ui::KeyboardFocus>();
  m.controller->keyboardFocus = &focus;
  focus.keysTaken = [&help] { return help.HoldsKeys(); };
  BuildFocusFrame(scene, focus);
}

}  // namespace Scenes
