/*
 * Visits a canvas's objects depth first, parents before children, giving the visitor each one's
 * placed node and the clip in force. An inactive or destroyed object is skipped with everything
 * below it. Node and clip pass down by value, so one branch's mask does not affect its siblings.
 */
#include "Platform/Widgets/UiTree.h"

#include <algorithm>

#include "Platform/Core/Object.h"
#include "Platform/Render/DrawContext.h"
#include "Platform/Widgets/Canvas.h"
#include "Platform/Widgets/RectMask.h"
#include "Platform/Widgets/UiRect.h"

namespace Platform::Widgets {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that do not overlap give a size of 0, not a negative one.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void WalkObject(Object& object, const UiNode& parent, bool root, std::optional<Rect> clip,
                const UiTree::Visitor& visitor) {
  if (!object.ActiveSelf() || object.IsDestroyed()) return;
  UiNode node = parent;
  if (!root) {
    // A nested canvas is left out with its whole subtree; it is walked only as a root.
    if (object.GetComponent<Canvas>()) return;
    if (const UiRect* rect = object.GetComponent<UiRect>()) node = rect->PlaceIn(parent);
  }
  visitor.visit(object, node, clip);
  if (object.ChildCount() == 0) return;
  // Checked after the visit, so a mask clips the children but not its own object.
  const RectMask* mask = object.GetComponent<RectMask>();
  const bool masking = mask && mask->IsEnabled();
  if (masking) {
    const Rect bounds = Render::TransformedBounds(node.toScreen, node.rect);
    clip = clip ? Intersect(*clip, bounds) : bounds;
    if (visitor.pushClip) visitor.pushClip(*clip);
  }
  for (size_t i = 0; i < object.ChildCount(); ++i) WalkObject(object.GetChild(i), node, false, clip, visitor);
  if (masking && visitor.popClip) visitor.popClip();
}

}  // namespace

void UiTree::Walk(Canvas& canvas, const Visitor& visitor) {
  Object& object = canvas.GetObject();
  if (!object.ActiveInHierarchy()) return;
  WalkObject(object, canvas.RootNode(), true, std::nullopt, visitor);
}

}  // namespace Platform::Widgets
