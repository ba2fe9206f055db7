#pragma once

#include <cstdint>

#include "Platform/Core/Component.h"
#include "Platform/Core/Math.h"
#include "Platform/Widgets/PointerHandlers.h"

namespace Platform::Widgets {

class UiRect;

// Vertical scrolling of a content rectangle inside a viewport: dragged with
// the pointer, moved by the wheel, gliding on after a fling. The content
// never leaves a gap at the top or bottom of the viewport; content shorter
// than the viewport stays at its top. The viewport should carry a RectMask
// so that the content is clipped to it.
class ScrollView : public Cloneable<ScrollView>, public DragHandler, public ScrollHandler {
 public:
  ScrollView() = default;
  ScrollView(const ScrollView& other);

  UiRect* content = nullptr;
  // The visible window; the scroll view's own rectangle when unset.
  UiRect* viewport = nullptr;
  float scrollSensitivity = 60;  // layout units per wheel step
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed kept after a second

  // Shows the top of the content.
  void JumpToTop();
  // 1 at the top, 0 at the bottom (1 when nothing can scroll).
  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float position);
  // Moves the content up by a distance in layout units, within its limits.
  void ScrollBy(float layoutUnits);
  float Velocity() const { return velocity_; }

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnScroll(float delta) override;
  void RemapReferences(const CloneMap& map) override;

 protected:
  void Update() override;

 private:
  UiRect* View() const;
  // Pixels on screen per layout unit of the content's parent.
  float PixelsPerUnit() const;
  // How far (pixels) the content can still move down and up.
  struct Range {
    float overflow = 0;  // content height minus viewport height, at least 0
    float offset = 0;    // content top above viewport top
  };
  bool Measure(Range& range) const;
  void Clamp();

  bool dragging_ = false;
  float velocity_ = 0;  // layout units a second, positive upwards
  float dragVelocity_ = 0;
  uint64_t lastDragFrame_ = 0;
};

}  // namespace Platform::Widgets
