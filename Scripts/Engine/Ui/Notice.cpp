#include "Scripts/Engine/Ui/Notice.h"

#include "Platform/Core/Object.h"
#include "Platform/Core/Runtime.h"
#include "Platform/Ui/Image.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/UiRect.h"

namespace Engine::Ui {
namespace {

using Platform::Color;

constexpr Color kPanelColor = Color::Hex(0x2B303A);
constexpr Color kTextColor = Color::Hex(0xE8ECF2);
constexpr float kWidth = 960;  // layout units
constexpr float kHeight = 170;
constexpr float kFromTop = 200;  // clear of the header
constexpr float kFontSize = 40;
constexpr float kTextInset = 36;

}  // namespace

Notice& Notice::Create(Platform::Object& parent) {
  Platform::Object& root = parent.CreateChild("Notice");
  auto& rootRect = root.AddComponent<Platform::Ui::UiRect>();
  rootRect.anchorMin = {0.5f, 1};
  rootRect.anchorMax = {0.5f, 1};
  rootRect.pivot = {0.5f, 1};
  rootRect.sizeDelta = {kWidth, kHeight};
  rootRect.anchoredPosition = {0, -kFromTop};
  auto& notice = root.AddComponent<Notice>();

  Platform::Object& panel = root.CreateChild("Panel");
  panel.AddComponent<Platform::Ui::UiRect>().Stretch();
  auto& background =
      panel.AddComponent<Platform::Ui::Image>(kPanelColor, Platform::Render::Shape::RoundedSquare);
  background.cornerRadius = 0.25f;
  background.raycastTarget = false;

  Platform::Object& text = panel.CreateChild("Text");
  text.AddComponent<Platform::Ui::UiRect>().Stretch(kTextInset, 0, kTextInset, 0);
  auto& label = text.AddComponent<Platform::Ui::Label>("", kFontSize, kTextColor);
  label.raycastTarget = false;

  notice.panel = &panel;
  notice.label = &label;
  panel.SetActive(false);
  return notice;
}

void Notice::Show(const std::string& text, float seconds) {
  label->text = text;
  _remaining = seconds;
  panel->SetActive(true);
}

void Notice::Hide() {
  _remaining = 0;
  panel->SetActive(false);
}

bool Notice::IsShowing() const { return panel->ActiveSelf(); }

const std::string& Notice::Text() const { return label->text; }

void Notice::Update() {
  if (!IsShowing()) return;
  _remaining -= GetRuntime().GetTime().DeltaTime();
  if (_remaining <= 0) Hide();
}

}  // namespace Engine::Ui
