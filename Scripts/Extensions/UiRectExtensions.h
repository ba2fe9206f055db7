#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Core/Tween.h"

namespace Platform::Widgets {
class UiRect;
}

namespace Extensions {

// Anchor moves the panels, bars and dialogs slide with. Distances are in
// anchor units: fractions of the parent rectangle.
class UiRectExtensions {
 public:
  static void MoveAnchorsBy(Platform::Widgets::UiRect& uiRect, Platform::Vec2 by);
  static void SetAnchorsX(Platform::Widgets::UiRect& uiRect, float minX, float maxX);
  static void SetSizeDeltaX(Platform::Widgets::UiRect& uiRect, float x);
  static void SetSizeDeltaY(Platform::Widgets::UiRect& uiRect, float y);
  static void SetAnchorsAndPivotX(Platform::Widgets::UiRect& uiRect, float minX, float maxX, float pivotX);
  static void MoveAnchoredPositionBy(Platform::Widgets::UiRect& uiRect, Platform::Vec2 by);
  // From the anchor's value when the tween starts to that value plus `by`;
  // the caller sets the ease.
  static Platform::Tween DOAnchorMinBy(Platform::Widgets::UiRect& uiRect, Platform::Vec2 by, float duration);
  static Platform::Tween DOAnchorMaxBy(Platform::Widgets::UiRect& uiRect, Platform::Vec2 by, float duration);
};

}  // namespace Extensions
