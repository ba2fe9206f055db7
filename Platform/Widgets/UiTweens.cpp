/*
 * Every tween here comes from one helper that reads and writes a Vec2 of the rectangle through a
 * pointer to member, so the public functions differ just in the member they pass and in whether
 * the end value is an offset.
 */
#include "Platform/Widgets/UiTweens.h"

#include "Platform/Core/Object.h"
#include "Platform/Widgets/UiRect.h"

namespace Platform::Widgets::UiTweens {
namespace {

Tween Field(UiRect& rect, Vec2 UiRect::*field, Vec2 end, double duration, bool relative) {
  // Both lambdas keep a reference to the rectangle, so the tween must not outlive it. Passing the
  // rectangle's object as the owner ties the two lifetimes together.
  Tween t = Platform::Tweens::To<Vec2>(
      &rect.GetObject(), [&rect, field] { return rect.*field; },
      [&rect, field](const Vec2& v) { rect.*field = v; }, end, duration);
  if (relative) t.SetRelative();
  return t;
}

}  // namespace

Tween AnchorMin(UiRect& rect, Vec2 to, double d) { return Field(rect, &UiRect::anchorMin, to, d, false); }
Tween AnchorMax(UiRect& rect, Vec2 to, double d) { return Field(rect, &UiRect::anchorMax, to, d, false); }
Tween AnchorMinBy(UiRect& rect, Vec2 by, double d) { return Field(rect, &UiRect::anchorMin, by, d, true); }
Tween AnchorMaxBy(UiRect& rect, Vec2 by, double d) { return Field(rect, &UiRect::anchorMax, by, d, true); }
Tween AnchoredPosition(UiRect& rect, Vec2 to, double d) {
  return Field(rect, &UiRect::anchoredPosition, to, d, false);
}
Tween AnchoredPositionBy(UiRect& rect, Vec2 by, double d) {
  return Field(rect, &UiRect::anchoredPosition, by, d, true);
}
Tween SizeDelta(UiRect& rect, Vec2 to, double d) { return Field(rect, &UiRect::sizeDelta, to, d, false); }

}  // namespace Platform::Widgets::UiTweens
