#pragma once

#include <functional>
#include <optional>

#include "Platform/Core/Math.h"
#include "Platform/Widgets/UiNode.h"

namespace Platform {
class Object;
}

namespace Platform::Widgets {

class Canvas;

// Walks a canvas's active objects in drawing order (parents before their
// children, children in order), placing each rectangle as it goes. Objects
// without a rectangle pass their parent's on. A canvas inside the tree is
// left to be drawn on its own.
class UiTree {
 public:
  struct Visitor {
    // Called for each active object, with the clip in force (screen pixels).
    std::function<void(Object&, const UiNode&, const std::optional<Rect>& clip)> visit;
    // Called around the children of a masking object.
    std::function<void(const Rect& clip)> pushClip;
    std::function<void()> popClip;
  };

  static void Walk(Canvas& canvas, const Visitor& visitor);
};

}  // namespace Platform::Widgets
