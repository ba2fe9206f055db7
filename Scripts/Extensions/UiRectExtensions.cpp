/*
 * Small edits to a rectangle's layout fields, made in place on the caller's object, plus two
 * tweens passed on to UiTweens. The X and Y setters leave the other axis as it is.
 */
#include "Scripts/Extensions/UiRectExtensions.h"

#include "Platform/Widgets/UiRect.h"
#include "Platform/Widgets/UiTweens.h"

namespace Extensions {

void UiRectExtensions::MoveAnchorsBy(Platform::Widgets::UiRect& r, Platform::Vec2 by) {
  // Both anchors shift alike, so the rectangle keeps its size: anchors 0 to 1 moved by 1 become 1
  // to 2, one parent width along.
  r.anchorMin = r.anchorMin + by;
  r.anchorMax = r.anchorMax + by;
}

void UiRectExtensions::SetAnchorsX(Platform::Widgets::UiRect& r, float minX, float maxX) {
  r.anchorMin.x = minX;
  r.anchorMax.x = maxX;
}

void UiRectExtensions::SetSizeDeltaX(Platform::Widgets::UiRect& r, float x) { r.sizeDelta.x = x; }

void UiRectExtensions::SetSizeDeltaY(Platform::Widgets::UiRect& r, float y) { r.sizeDelta.y = y; }

void UiRectExtensions::SetAnchorsAndPivotX(Platform::Widgets::UiRect& r, float minX, float maxX,
                                           float pivotX) {
  SetAnchorsX(r, minX, maxX);
  r.pivot.x = pivotX;
}

void UiRectExtensions::MoveAnchoredPositionBy(Platform::Widgets::UiRect& r, Platform::Vec2 by) {
  r.anchoredPosition = r.anchoredPosition + by;
}

Platform::Tween UiRectExtensions::DOAnchorMinBy(Platform::Widgets::UiRect& r, Platform::Vec2 by,
                                                float duration) {
  // Moves one corner's anchor; to slide without stretching, run DOAnchorMaxBy with the same
  // distance and duration.
  return Platform::Widgets::UiTweens::AnchorMinBy(r, by, duration);
}

Platform::Tween UiRectExtensions::DOAnchorMaxBy(Platform::Widgets::UiRect& r, Platform::Vec2 by,
                                                float duration) {
  return Platform::Widgets::UiTweens::AnchorMaxBy(r, by, duration);
}

}  // namespace Extensions
