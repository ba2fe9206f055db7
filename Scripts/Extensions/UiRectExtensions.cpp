#include "Scripts/Extensions/UiRectExtensions.h"

#include "Platform/Ui/UiRect.h"
#include "Platform/Ui/UiTweens.h"

namespace Extensions {

void UiRectExtensions::MoveAnchorsBy(Platform::Ui::UiRect& r, Platform::Vec2 by) {
  r.anchorMin = r.anchorMin + by;
  r.anchorMax = r.anchorMax + by;
}

void UiRectExtensions::SetAnchorsX(Platform::Ui::UiRect& r, float minX, float maxX) {
  r.anchorMin.x = minX;
  r.anchorMax.x = maxX;
}

void UiRectExtensions::SetSizeDeltaX(Platform::Ui::UiRect& r, float x) { r.sizeDelta.x = x; }

void UiRectExtensions::SetSizeDeltaY(Platform::Ui::UiRect& r, float y) { r.sizeDelta.y = y; }

void UiRectExtensions::SetAnchorsAndPivotX(Platform::Ui::UiRect& r, float minX, float maxX, float pivotX) {
  SetAnchorsX(r, minX, maxX);
  r.pivot.x = pivotX;
}

void UiRectExtensions::MoveAnchoredPositionBy(Platform::Ui::UiRect& r, Platform::Vec2 by) {
  r.anchoredPosition = r.anchoredPosition + by;
}

Platform::Tween UiRectExtensions::DOAnchorMinBy(Platform::Ui::UiRect& r, Platform::Vec2 by, float duration) {
  return Platform::Ui::UiTweens::AnchorMinBy(r, by, duration);
}

Platform::Tween UiRectExtensions::DOAnchorMaxBy(Platform::Ui::UiRect& r, Platform::Vec2 by, float duration) {
  return Platform::Ui::UiTweens::AnchorMaxBy(r, by, duration);
}

}  // namespace Extensions
