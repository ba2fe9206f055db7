#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Core/Transform.h"

namespace Platform::Ui {

// Where a user-interface element lies: its rectangle in its own layout
// units (the pivot at the origin), the map from those units to screen
// pixels (lower-left origin), and the canvas's layout-to-pixel scale.
struct UiNode {
  Rect rect;
  Affine toScreen;
  float canvasScale = 1;
};

}  // namespace Platform::Ui
