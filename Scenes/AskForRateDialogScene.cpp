#include "Scenes/AskForRateDialogScene.h"

#include "Platform/Ui/Button.h"
#include "Platform/Ui/Image.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/UiRect.h"
#include "Scripts/MainMenu/Dialogs/AskForRateDialog.h"

namespace Scenes {

using Platform::Color;
using Platform::Object;
using Platform::Vec2;
namespace Ui = Platform::Ui;

namespace {
constexpr Color kPanel = Color::Hex(0x1E2430);
constexpr Color kText = Color::Hex(0xE8ECF2);
constexpr Color kSubtle = Color::Hex(0xA8B0BE);
constexpr Color kAccent = Color::Hex(0x6AAA64);
constexpr Color kButton = Color::Hex(0x3A4250);

Object& Rect(Object& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax) {
  Object& o = parent.CreateChild(name);
  auto& rect = o.AddComponent<Ui::UiRect>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.sizeDelta = {0, 0};
  return o;
}

Ui::Label& Text(Object& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, const char* text,
                float size, Color color, bool bold) {
  auto& label = Rect(parent, name, anchorMin, anchorMax).AddComponent<Ui::Label>(text, size, color);
  label.bold = bold;
  return label;
}

Ui::Button& Button(Object& parent, const char* name, float bottom, float top, const char* text, Color color) {
  Object& o = Rect(parent, name, {0.08f, bottom}, {0.92f, top});
  o.AddComponent<Ui::Image>(color, Platform::Render::Shape::RoundedSquare);
  auto& button = o.AddComponent<Ui::Button>();
  Text(o, "Caption", {0, 0}, {1, 1}, text, 42, kText, true);
  return button;
}
}  // namespace

MainMenu::Dialogs::AskForRateDialog& BuildAskForRateDialog(Object& canvasObject,
                                                           Engine::Dialog::DialogBackdrop& backdrop) {
  Object& root = Rect(canvasObject, "AskForRateDialog", {0, 0}, {1, 1});
  auto& dialog = root.AddComponent<MainMenu::Dialogs::AskForRateDialog>();
  dialog.dialogBackdrop = &backdrop;
  // Only an answer closes it: a tap beside it is no answer.
  dialog.closeableOnBackdrop = false;
  dialog.showDuration = 0.35f;

  Object& body = Rect(root, "Body", {0.06f, 0.27f}, {0.94f, 0.73f});
  body.AddComponent<Ui::Image>(kPanel, Platform::Render::Shape::RoundedSquare).cornerRadius = 0.05f;
  Text(body, "Title", {0, 0.82f}, {1, 0.96f}, "ENJOYING TAVRENQUIL?", 54, kText, true);
  Text(body, "Text", {0.07f, 0.6f}, {0.93f, 0.82f},
       "A rating in the store helps other puzzlers find the game. It takes a moment.", 40, kSubtle, false);
  Button(body, "RateNow", 0.4f, 0.55f, "RATE IT NOW", kAccent).onClick = [&dialog] { dialog.OnYesClick(); };
  Button(body, "RateLater", 0.22f, 0.37f, "LATER", kButton).onClick = [&dialog] { dialog.OnAskAgainClick(); };
  Button(body, "RateNever", 0.04f, 0.19f, "NO, THANKS", kButton).onClick = [&dialog] { dialog.OnNoClick(); };
  root.SetActive(false);
  return dialog;
}

}  // namespace Scenes
