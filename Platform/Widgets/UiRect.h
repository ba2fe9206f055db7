#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Math.h"
#include "Platform/Widgets/UiNode.h"

namespace Platform::Widgets {

class Canvas;

// A user-interface rectangle placed in its parent's rectangle (or the
// canvas) the way common engines do it:
//  - the anchors are fractions of the parent's rectangle; each corner of the
//    anchor box is parent.min + parent.size * anchor;
//  - the size is the anchor box's size plus sizeDelta (so sizeDelta is the
//    size when both anchors coincide, and an inset when they stretch);
//  - the pivot, a fraction of the own size, lies at the point of the anchor
//    box given by the same fractions, moved by anchoredPosition.
// The object's scale and rotation apply around the pivot; its local
// position is not used. Units are the canvas's layout units.
class UiRect : public Cloneable<UiRect> {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  Vec2 anchoredPosition{0, 0};

  // Own rectangle in layout units, with the pivot at the origin.
  Rect GetRect() const { return Node().rect; }
  Vec2 Size() const;
  // The rectangle on screen in pixels (lower-left origin): the bounds of
  // its corners after every scale and rotation above it.
  Rect GetWorldRect() const;
  Affine LocalToScreen() const { return Node().toScreen; }
  Vec2 ScreenToLocalPoint(Vec2 screenPoint) const;
  bool ContainsScreenPoint(Vec2 screenPoint) const;

  // Edges relative to the anchor box: lower-left and upper-right offsets.
  Vec2 OffsetMin() const;
  Vec2 OffsetMax() const;
  void SetOffsetMin(Vec2 offset);
  void SetOffsetMax(Vec2 offset);
  // Stretches over the parent with these insets (left, bottom, right, top).
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  // The nearest rectangle above this one: the canvas's own for a top-level
  // rectangle, nullptr for the canvas and outside any canvas.
  UiRect* ParentRect() const;
  // The canvas this rectangle is drawn on (its own when it is one).
  Canvas* GetCanvas() const;

  UiNode Node() const;
  // This rectangle placed in a parent's node.
  UiNode PlaceIn(const UiNode& parent) const;
};

}  // namespace Platform::Widgets
