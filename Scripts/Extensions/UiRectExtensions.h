#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Core/Tween.h"

namespace Platform::Ui {
class UiRect;
}

namespace Extensions {

// Anchor moves the panels, bars and dialogs slide with. Distances are in
// anchor units: fractions of the parent rectangle.
class UiRectExtensions {
 public:
  static void MoveAnchorsBy(Platform::Ui::UiRect& uiRect, Platform::Vec2 by);
  static void SetAnchorsX(Platform::Ui::UiRect& uiRect, float minX, float maxX);
  static void SetSizeDeltaX(Platform::Ui::UiRect& uiRect, float x);
  static void SetSizeDeltaY(Platform::Ui::UiRect& uiRect, float y);
  static void SetAnchorsAndPivotX(Platform::Ui::UiRect& uiRect, float minX, float maxX, float pivotX);
  static void MoveAnchoredPositionBy(Platform::Ui::UiRect& uiRect, Platform::Vec2 by);
  // From the anchor's value when the tween starts to that value plus `by`;
  // the caller sets the ease.
  static Platform::Tween DOAnchorMinBy(Platform::Ui::UiRect& uiRect, Platform::Vec2 by, float duration);
  static Platform::Tween DOAnchorMaxBy(Platform::Ui::UiRect& uiRect, Platform::Vec2 by, float duration);
};

}  // namespace Extensions
