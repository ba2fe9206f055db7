/*
 * Drives the bar over the game screen: its three labels, its two buttons and its slides out and
 * in. Clicks go on to the game controller unless the buttons are disabled. Showing or hiding the
 * statistics button also moves the second and third labels, so the two changes stay together.
 */
#include "Scripts/Game/TopHeader.h"

#include "Platform/Widgets/Label.h"
#include "Platform/Widgets/UiRect.h"
#include "Scripts/Extensions/UiRectExtensions.h"
#include "Scripts/Game/GameController.h"

namespace Game {

using Extensions::UiRectExtensions;

void TopHeader::Awake() { _uiRect = GetComponent<Platform::Widgets::UiRect>(); }

void TopHeader::SetLabels(const std::string& text1, const std::string& text2, const std::string& text3) {
  if (label1) label1->text = text1;
  if (label2) label2->text = text2;
  if (label3) label3->text = text3;
}

// The first label keeps its place; only the two that share the side with the statistics button
// move.
void TopHeader::SetLabelsX(float x) {
  for (Platform::Widgets::Label* label : {label2, label3}) {
    if (!label) continue;
    if (auto* rect = label->GetComponent<Platform::Widgets::UiRect>()) rect->anchoredPosition.x = x;
  }
}

void TopHeader::ShowStatisticsButton() {
  if (statisticsButton) statisticsButton->SetActive(true);
  SetLabelsX(LabelsXWithButton);
}

void TopHeader::HideStatisticsButton() {
  if (statisticsButton) statisticsButton->SetActive(false);
  SetLabelsX(LabelsXWithoutButton);
}

void TopHeader::OnMainMenuClick() {
  if (!buttonsDisabled && gameController) gameController->ExitToMainMenu();
}

void TopHeader::OnStatisticsClick() {
  if (!buttonsDisabled && gameController) gameController->OnStatisticsClick();
}

void TopHeader::Show() { GetObject().SetActive(true); }

void TopHeader::Hide() { GetObject().SetActive(false); }

// Both anchors move by the same amount with the same timing, so the bar shifts without stretching.
void TopHeader::SlideToTop() {
  if (!_uiRect) return;
  UiRectExtensions::DOAnchorMinBy(*_uiRect, {0, 1}, 0.5f).SetEase(Platform::Ease::InCubic);
  UiRectExtensions::DOAnchorMaxBy(*_uiRect, {0, 1}, 0.5f).SetEase(Platform::Ease::InCubic);
}

// Jumps up by 1 and then eases down by 1, so the bar ends where it stood at the call. Call it with
// the bar in its resting place.
void TopHeader::SlideFromTop() {
  if (!_uiRect) return;
  UiRectExtensions::MoveAnchorsBy(*_uiRect, {0, 1});
  UiRectExtensions::DOAnchorMinBy(*_uiRect, {0, -1}, 0.5f).SetEase(Platform::Ease::OutCubic);
  UiRectExtensions::DOAnchorMaxBy(*_uiRect, {0, -1}, 0.5f).SetEase(Platform::Ease::OutCubic);
}

}  // namespace Game
