#pragma once

#include <optional>

#include "Platform/Core/Math.h"

namespace Platform {
class Object;
class Runtime;
}  // namespace Platform

namespace Platform::Widgets {

class Canvas;
class Graphic;

struct RaycastHit {
  Object* object = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
};

// Finds what a tap at a screen point lands on: the topmost active, enabled
// raycast target whose rectangle holds the point, topmost meaning the
// highest canvas sort order, then the latest drawn in that canvas.
class Raycaster {
 public:
  static std::optional<RaycastHit> Raycast(const Runtime& runtime, Vec2 screenPoint);
};

}  // namespace Platform::Widgets
