#pragma once

#include <cmath>
#include <optional>

#include "Platform/Core/Math.h"
#include "Platform/Core/Transform.h"

namespace Platform::Widgets {

// The point of the space `toScreen` maps from that lands on a screen
// point; none when the map flattens that space (a scale of 0, as at the
// start of a pop-in), since it then covers no screen point at all.
inline std::optional<Vec2> ScreenToLocal(const Affine& toScreen, Vec2 screenPoint) {
  const double det =
      static_cast<double>(toScreen.a) * toScreen.d - static_cast<double>(toScreen.b) * toScreen.c;
  if (!(std::fabs(det) >= 1e-12)) return std::nullopt;
  const Vec3 local = toScreen.Inverse().Apply({screenPoint.x, screenPoint.y});
  return Vec2{local.x, local.y};
}

// Where a user-interface element lies: its rectangle in its own layout
// units (the pivot at the origin), the map from those units to screen
// pixels (lower-left origin), and the canvas's layout-to-pixel scale.
struct UiNode {
  Rect rect;
  Affine toScreen;
  float canvasScale = 1;

  // Whether the element's rectangle covers a screen point.
  bool Contains(Vec2 screenPoint) const {
    const std::optional<Vec2> local = ScreenToLocal(toScreen, screenPoint);
    return local && rect.Contains(*local);
  }
};

}  // namespace Platform::Widgets
