/*
 * Builds the message band and runs its countdown. Create nests the panel and its text under a
 * stretched root that carries the Notice, then fills in the two pointers, which the other methods
 * use without a check. The panel's active flag is the one record of whether a message is up: Show
 * sets it, Update counts down while it is set, and Hide clears it.
 */
#include "Scripts/Engine/Ui/Notice.h"

#include "Platform/Core/Object.h"
#include "Platform/Core/Runtime.h"
#include "Platform/Widgets/Image.h"
#include "Platform/Widgets/Label.h"
#include "Platform/Widgets/UiRect.h"
#include "Scripts/Engine/Colors/Palette.h"
#include "Scripts/Engine/SafeAreaAdjuster.h"

namespace Engine::Ui {
namespace {

using Engine::SafeAreaAdjuster;
namespace Palette = Engine::Colors::Palette;

// Layout units: a band across the top of the safe area, over the header
// rather than the board.
constexpr float kSideMargin = 0.04f;  // of the width, each side
constexpr float kHeight = 140;
constexpr float kFromTop = 16;
constexpr float kFontSize = 36;
constexpr float kTextInset = 28;

}  // namespace

Notice& Notice::Create(Platform::Object& parent) {
  Platform::Object& root = parent.CreateChild("Notice");
  root.AddComponent<Platform::Widgets::UiRect>().Stretch();
  root.AddComponent<SafeAreaAdjuster>();
  auto& notice = root.AddComponent<Notice>();

  Platform::Object& panel = root.CreateChild("NoticePanel");
  auto& panelRect = panel.AddComponent<Platform::Widgets::UiRect>();
  // Both anchors lie on the top edge, so the height is kHeight alone, while the width is 1 - 2 *
  // 0.04 = 0.92 of the root's.
  panelRect.anchorMin = {kSideMargin, 1};
  panelRect.anchorMax = {1 - kSideMargin, 1};
  panelRect.pivot = {0.5f, 1};
  panelRect.sizeDelta = {0, kHeight};
  panelRect.anchoredPosition = {0, -kFromTop};
  auto& background =
      panel.AddComponent<Platform::Widgets::Image>(Palette::Control, Platform::Render::Shape::RoundedSquare);
  background.cornerRadius = 0.3f;
  background.raycastTarget = false;

  Platform::Object& text = panel.CreateChild("NoticeText");
  text.AddComponent<Platform::Widgets::UiRect>().Stretch(kTextInset, 0, kTextInset, 0);
  auto& label = text.AddComponent<Platform::Widgets::Label>("", kFontSize, Palette::Text);
  label.raycastTarget = false;

  notice.panel = &panel;
  notice.label = &label;
  panel.SetActive(false);
  return notice;
}

void Notice::Show(const std::string& text, float seconds) {
  label->SetText(text);
  // The new time replaces what was left: 2 seconds shown over a message with 5 to go end after 2.
  // Zero or less hides the panel at the next update.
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
