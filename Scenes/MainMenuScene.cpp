#include "Scenes/MainMenuScene.h"

#include "Platform/Ui/Button.h"
#include "Platform/Ui/Canvas.h"
#include "Platform/Ui/Image.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/UiRect.h"
#include "Scenes/AskForRateDialogScene.h"
#include "Scripts/Game/Level/LevelPackData.h"
#include "Scripts/Game/Utils/Text.h"
#include "Scripts/MainMenu/MainMenuController.h"

namespace Scenes {
namespace {

using Platform::Color;
using Platform::Object;
using Platform::Vec2;
namespace Ui = Platform::Ui;

// Scene data of the menu.
constexpr Vec2 kReferenceResolution{1080, 1920};
constexpr Color kTitle = Color::Hex(0xE8ECF2);
constexpr Color kButton = Color::Hex(0x2B303A);
constexpr Color kButtonLabel = Color::Hex(0xE8ECF2);
constexpr float kButtonGap = 14.0f;  // canvas units between two buttons

Ui::UiRect& Stretched(Object& object, Vec2 anchorMin, Vec2 anchorMax) {
  auto& rect = object.AddComponent<Ui::UiRect>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.sizeDelta = {0, 0};
  return rect;
}

void AddPackButton(Object& panel, const Game::Level::LevelPackData& data, Game::Level::LevelPackId id,
                   int index, int count, MainMenu::MainMenuController& controller) {
  // Named after its pack, so that a script can press it by name.
  Object& o = panel.CreateChild(data.Id);
  const float top = 1.0f - static_cast<float>(index) / count;
  const float bottom = 1.0f - static_cast<float>(index + 1) / count;
  auto& rect = Stretched(o, {0, bottom}, {1, top});
  rect.sizeDelta = {0, -kButtonGap};
  auto& image = o.AddComponent<Ui::Image>(kButton, Platform::Render::Shape::RoundedSquare);
  image.cornerRadius = 0.25f;
  o.AddComponent<Ui::Button>([&controller, id] { controller.ButtonClicked(id); });

  Object& text = o.CreateChild("Label");
  Stretched(text, {0, 0}, {1, 1});
  auto& label = text.AddComponent<Ui::Label>(Game::Utils::ToUpper(data.Label), 44, kButtonLabel);
  label.bold = true;
  label.wrap = false;
}

}  // namespace

void BuildMainMenuScene(Platform::Scene& scene) {
  Object& canvasObject = scene.CreateObject("Canvas");
  canvasObject.AddComponent<Ui::UiRect>();
  auto& canvas = canvasObject.AddComponent<Ui::Canvas>();
  canvas.referenceResolution = kReferenceResolution;
  canvas.matchWidthOrHeight = 1.0f;

  Object& safeArea = canvasObject.CreateChild("SafeArea");
  Stretched(safeArea, {0, 0}, {1, 1});

  Object& logoObject = safeArea.CreateChild("Logo");
  auto& logo = Stretched(logoObject, {0, 0.84f}, {1, 0.97f});
  auto& title = logoObject.AddComponent<Ui::Label>("TAVRENQUIL", 110, kTitle);
  title.bold = true;
  title.wrap = false;

  Object& panelObject = safeArea.CreateChild("Packs");
  auto& panel = Stretched(panelObject, {0.1f, 0.03f}, {0.9f, 0.82f});

  Object& controllerObject = scene.CreateObject("MainMenuController");
  auto& controller = controllerObject.AddComponent<MainMenu::MainMenuController>();
  controller.logo = &logo;
  controller.panel = &panel;
  controller.askForRateDialog = &BuildAskForRateDialog(scene);

  const auto& packs = Game::Level::LevelPackData::GetAll();
  int index = 0;
  for (const auto& [id, data] : packs) {
    AddPackButton(panelObject, data, id, index++, static_cast<int>(packs.size()), controller);
  }
}

}  // namespace Scenes
