#include "Scripts/Engine/ScreenSafeArea.h"

#include <cmath>

#include "Platform/Core/Object.h"
#include "Platform/Core/Runtime.h"
#include "Platform/Core/Scene.h"

namespace Engine {

ScreenSafeArea* ScreenSafeArea::Get() {
  return Platform::Object::FindComponent<ScreenSafeArea>("ScreenSafeArea");
}

ScreenSafeArea* ScreenSafeArea::Get(const Platform::Object& asker) {
  ScreenSafeArea* own = asker.GetScene().FindComponent<ScreenSafeArea>("ScreenSafeArea");
  return own ? own : Get();
}

void ScreenSafeArea::EnsureComputed() {
  if (computed_) return;
  computed_ = true;
  const Platform::Screen& screen = GetRuntime().GetScreen();
  if (!Override) SafeArea = screen.safeArea;
  Valid = true;
  const Platform::Rect& r = SafeArea;
  if (std::isnan(r.x) || std::isnan(r.y) || std::isnan(r.width) || std::isnan(r.height)) {
    Valid = false;
    return;
  }
  // A screen of no size (a window minimised before the first frame) has no
  // fractions; dividing by it would spread NaNs through every layout.
  const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  if (w <= 0 || h <= 0) {
    Valid = false;
    return;
  }
  Min = {r.x / w, r.y / h};
  Max = {(r.x + r.width) / w, (r.y + r.height) / h};
}

}  // namespace Engine
