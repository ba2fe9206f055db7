#pragma once

#include "Platform/Core/Math.h"

namespace Platform::Widgets {

// A world object that takes taps by a hit test of its own, outside the
// event system (an on-screen key, say), telling tools that read the screen
// where it is and whether a tap would reach it now.
class TapTarget {
 public:
  virtual ~TapTarget() = default;
  // The rectangle a tap must land in, in the object's own units around
  // its position.
  virtual Rect LocalTapRect() const = 0;
  virtual bool TakesTapsNow() const = 0;
};

}  // namespace Platform::Widgets
