#pragma once

#include "Platform/Core/Math.h"

namespace Platform::Widgets {

// One pointer event, in screen pixels (lower-left origin).
struct PointerEvent {
  Vec2 position;
  Vec2 pressPosition;
  Vec2 delta;  // movement since the last event of this press
};

// The base of every handler: the event system forgets a handler that is
// destroyed while it holds on to it.
class EventTarget {
 public:
  EventTarget() = default;
  EventTarget(const EventTarget&) = default;
  EventTarget& operator=(const EventTarget&) = default;
  virtual ~EventTarget();
};

// Components on a rectangle (or above it) that react to the pointer. The
// event system looks for them from the object that was hit upwards, and
// the first of each kind gets the event.
class PointerPressHandler : public virtual EventTarget {
 public:
  virtual void OnPointerDown(const PointerEvent& event) = 0;
  virtual void OnPointerUp(const PointerEvent& event) = 0;
};

// A tap: pressed and released on the same handler, without a drag between.
class PointerClickHandler : public virtual EventTarget {
 public:
  virtual void OnPointerClick(const PointerEvent& event) = 0;
};

class DragHandler : public virtual EventTarget {
 public:
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent& event) = 0;
  virtual void OnEndDrag(const PointerEvent&) {}
  // Whether a drag waits until the pointer has moved the drag threshold.
  virtual bool UsesDragThreshold() const { return true; }
};

class ScrollHandler : public virtual EventTarget {
 public:
  // Wheel steps; positive away from the player (scroll up).
  virtual void OnScroll(float delta) = 0;
};

}  // namespace Platform::Widgets
