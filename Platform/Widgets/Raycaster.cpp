/*
 * Walks the canvases in reverse of their collected order and stops at the first that yields a hit,
 * so a canvas further down is not even walked.
 */
#include "Platform/Widgets/Raycaster.h"

#include <vector>

#include "Platform/Core/Object.h"
#include "Platform/Core/Runtime.h"
#include "Platform/Widgets/Canvas.h"
#include "Platform/Widgets/Graphic.h"
#include "Platform/Widgets/UiTree.h"

namespace Platform::Widgets {

std::optional<RaycastHit> Raycaster::Raycast(const Runtime& runtime, Vec2 point) {
  std::vector<Canvas*> canvases;
  Canvas::Collect(runtime, canvases);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    std::optional<RaycastHit> hit;
    UiTree::Visitor visitor;
    visitor.visit = [&](Object& object, const UiNode& node, const std::optional<Rect>& clip) {
      if (clip && !clip->Contains(point)) return;
      for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (!graphic || !graphic->raycastTarget || !graphic->IsEnabled()) continue;
        // There is no early exit: a later match overwrites an earlier one, so a child wins over
        // its parent, and the last matching graphic on one object wins.
        if (graphic->HitTest(node, point)) hit = RaycastHit{&object, graphic, *it};
      }
    };
    UiTree::Walk(**it, visitor);
    if (hit) return hit;
  }
  return std::nullopt;
}

}  // namespace Platform::Widgets
