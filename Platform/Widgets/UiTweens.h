#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Core/Tween.h"

namespace Platform::Widgets {

class UiRect;

// Tweens of a rectangle's anchors and position. They belong to the
// rectangle's object and die with it; "By" tweens go from the value they
// find when they start to that value plus the offset.
namespace UiTweens {

Tween AnchorMin(UiRect& rect, Vec2 to, double duration);
Tween AnchorMax(UiRect& rect, Vec2 to, double duration);
Tween AnchorMinBy(UiRect& rect, Vec2 by, double duration);
Tween AnchorMaxBy(UiRect& rect, Vec2 by, double duration);
Tween AnchoredPosition(UiRect& rect, Vec2 to, double duration);
Tween AnchoredPositionBy(UiRect& rect, Vec2 by, double duration);
Tween SizeDelta(UiRect& rect, Vec2 to, double duration);

}  // namespace UiTweens
}  // namespace Platform::Widgets
