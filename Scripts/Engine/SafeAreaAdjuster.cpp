#include "Scripts/Engine/SafeAreaAdjuster.h"

#include <algorithm>

#include "Platform/Widgets/UiRect.h"
#include "Scripts/Engine/ScreenSafeArea.h"

namespace Engine {

void SafeAreaAdjuster::Awake() {
  _uiRect = GetComponent<Platform::Widgets::UiRect>();
  _screenSafeArea = ScreenSafeArea::Get(GetObject());
  if (!_uiRect || !_screenSafeArea) return;
  _screenSafeArea->EnsureComputed();
  if (!_screenSafeArea->Valid) return;

  const Platform::Vec2 safeMin = _screenSafeArea->Min, safeMax = _screenSafeArea->Max;
  Platform::Vec2 min{std::max(_uiRect->anchorMin.x, safeMin.x), std::max(_uiRect->anchorMin.y, safeMin.y)};
  Platform::Vec2 max{std::min(_uiRect->anchorMax.x, safeMax.x), std::min(_uiRect->anchorMax.y, safeMax.y)};
  if (centerVertically) {
    // The horizontal anchors stay clipped as above: setting the right
    // anchor to the left one would collapse a full-width rectangle.
    const float margin = std::max(min.y, 1 - max.y);
    min.y = margin;
    max.y = 1 - margin;
  }
  _uiRect->anchorMin = min;
  _uiRect->anchorMax = max;
}

}  // namespace Engine
