/*
 * Builds the rating request as a root that fills the canvas and holds a centred card with a title,
 * a short text and three stacked buttons. The dialog component is made before the buttons, since
 * each tap handler keeps a reference to it and passes the tap to one of its methods. Rect and Text
 * take their extent from anchors alone, while Placed gives a fixed size at a distance from the
 * parent's top.
 */
#include "Scenes/AskForRateDialogScene.h"

#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/Image.h"
#include "Platform/Widgets/Label.h"
#include "Platform/Widgets/UiRect.h"
#include "Scripts/Engine/Colors/Palette.h"
#include "Scripts/MainMenu/Dialogs/AskForRateDialog.h"

namespace Scenes {

using Platform::Color;
using Platform::Object;
using Platform::Vec2;
namespace Widgets = Platform::Widgets;
namespace Palette = Engine::Colors::Palette;

namespace {
// In layout units of a canvas at least 1080 units both ways: the body fits
// a turned phone, and its buttons are 48 dp high on the narrowest one.
constexpr float kBodyWidth = 900;
constexpr float kButtonHeight = 150;

Object& Rect(Object& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax) {
  Object& o = parent.CreateChild(name);
  auto& rect = o.AddComponent<Widgets::UiRect>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  // The extent comes from the anchors alone. Where both anchors are the same point, as for the
  // body, the caller has to set sizeDelta afterwards or the rectangle has no size.
  rect.sizeDelta = {0, 0};
  return o;
}

Widgets::Label& Text(Object& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, const char* text,
                     float size, Color color, bool bold) {
  auto& label = Rect(parent, name, anchorMin, anchorMax).AddComponent<Widgets::Label>(text, size, color);
  label.bold = bold;
  return label;
}

// A rectangle of the body: `top` below its top, centred across.
Object& Placed(Object& parent, const char* name, float top, Vec2 size) {
  Object& o = parent.CreateChild(name);
  auto& rect = o.AddComponent<Widgets::UiRect>();
  rect.anchorMin = rect.anchorMax = {0.5f, 1};
  // The pivot on the top edge makes `top` the gap above the rectangle whatever its height; y grows
  // upwards, so the offset below is negative.
  rect.pivot = {0.5f, 1};
  rect.sizeDelta = size;
  rect.anchoredPosition = {0, -top};
  return o;
}

Widgets::Button& Button(Object& parent, const char* name, float top, const char* text, Color color) {
  // 780 wide, which leaves 60 on each side of the body.
  Object& o = Placed(parent, name, top, {kBodyWidth - 120, kButtonHeight});
  o.AddComponent<Widgets::Image>(color, Platform::Render::Shape::RoundedSquare);
  auto& button = o.AddComponent<Widgets::Button>();
  Text(o, "Caption", {0, 0}, {1, 1}, text, 42, Palette::Text, true);
  return button;
}
}  // namespace

MainMenu::Dialogs::AskForRateDialog& BuildAskForRateDialog(Object& canvasObject,
                                                           Engine::Dialog::DialogBackdrop& backdrop) {
  Object& root = Rect(canvasObject, "AskForRateDialog", {0, 0}, {1, 1});
  auto& dialog = root.AddComponent<MainMenu::Dialogs::AskForRateDialog>();
  // The dialog keeps just a pointer, so the backdrop must live as long as the dialog does.
  dialog.dialogBackdrop = &backdrop;
  // Only an answer closes it: a tap beside it is no answer.
  dialog.closeableOnBackdrop = false;
  dialog.showDuration = 0.35f;

  Object& body = Rect(root, "Body", {0.5f, 0.5f}, {0.5f, 0.5f});
  // The height of 900 goes with the offsets below: the buttons start 170 apart, which is their
  // height of 150 and a gap of 20, and the last runs from 700 to 850.
  body.GetComponent<Widgets::UiRect>()->sizeDelta = {kBodyWidth, 900};
  body.AddComponent<Widgets::Image>(Palette::PromptCard, Platform::Render::Shape::RoundedSquare)
      .cornerRadius = 0.05f;
  // Placed makes the box and Text a child that fills it, so the title is two nested objects of the
  // same name.
  Text(Placed(body, "Title", 40, {kBodyWidth - 60, 90}), "Title", {0, 0}, {1, 1}, "ENJOYING TAVRENQUIL?", 54,
       Palette::Text, true);
  Text(Placed(body, "Words", 150, {kBodyWidth - 120, 180}), "Text", {0, 0}, {1, 1},
       "A rating in the store helps other puzzlers find the game. It takes a moment.", 40,
       Palette::PromptSubtle, false);
  Button(body, "RateNow", 360, "RATE IT NOW", Palette::PromptAccent).onClick = [&dialog] {
    dialog.OnYesClick();
  };
  Button(body, "RateLater", 530, "LATER", Palette::PromptButton).onClick = [&dialog] {
    dialog.OnAskAgainClick();
  };
  Button(body, "RateNever", 700, "NO, THANKS", Palette::PromptButton).onClick = [&dialog] {
    dialog.OnNoClick();
  };
  root.SetActive(false);
  return dialog;
}

}  // namespace Scenes
