/*
 * Drags, wheel steps and gliding all move the content through ScrollBy, which changes its
 * anchoredPosition and then clamps it. Limits are measured afresh from the rectangles on screen,
 * in pixels, while positions and speeds are in layout units, so PixelsPerUnit converts between
 * them. A drag gathers a smoothed speed that its end hands over to Update for the glide.
 */
#include "Platform/Widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Changes.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Runtime.h"
#include "Platform/Widgets/UiRect.h"

namespace Platform::Widgets {

// References into a template would move the template's content.
ScrollView::ScrollView(const ScrollView& other)
    : Cloneable<ScrollView>(other),
      DragHandler(other),
      ScrollHandler(other),
      content(other.content),
      viewport(other.viewport),
      scrollSensitivity(other.scrollSensitivity),
      inertia(other.inertia),
      decelerationRate(other.decelerationRate) {}

UiRect* ScrollView::View() const { return viewport ? viewport : GetComponent<UiRect>(); }

float ScrollView::PixelsPerUnit() const {
  if (!content) return 1;
  const UiRect* parent = content->ParentRect();
  const Affine m = parent ? parent->LocalToScreen() : content->LocalToScreen();
  const float s = m.ScaleXY().y;
  // Callers divide by this, so a parent scaled to 0 must not give 0.
  return s > 0 ? s : 1;
}

bool ScrollView::Measure(Range& range) const {
  const UiRect* view = View();
  if (!content || !view) return false;
  const Rect c = content->GetWorldRect();
  const Rect v = view->GetWorldRect();
  range.overflow = std::max(0.0f, c.height - v.height);
  // Content 1000 pixels high in a viewport of 400 has an overflow of 600; its offset runs from 0
  // at the top to 600 at the bottom.
  range.offset = c.yMax() - v.yMax();
  return true;
}

void ScrollView::ScrollBy(float units) {
  if (!content) return;
  if (units != 0) Changes::Bump();
  content->anchoredPosition.y += units;
  Clamp();
}

void ScrollView::Clamp() {
  Range r;
  if (!Measure(r)) return;
  const float wanted = std::clamp(r.offset, 0.0f, r.overflow);
  if (wanted == r.offset) return;
  Changes::Bump();
  // An offset of 630 with an overflow of 600 and 2 pixels a unit moves the content by -15 units.
  // Clearing the speed afterwards ends a glide at the edge.
  content->anchoredPosition.y += (wanted - r.offset) / PixelsPerUnit();
  velocity_ = 0;
}

void ScrollView::JumpToTop() {
  // Setting the position leaves the speed alone, so a running glide would carry on from the top
  // without this.
  velocity_ = 0;
  SetVerticalNormalizedPosition(1);
}

float ScrollView::VerticalNormalizedPosition() const {
  Range r;
  if (!Measure(r) || r.overflow <= 0) return 1;
  return std::clamp(1 - r.offset / r.overflow, 0.0f, 1.0f);
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
  Range r;
  if (!Measure(r)) return;
  const float wanted = (1 - std::clamp(position, 0.0f, 1.0f)) * r.overflow;
  Changes::Bump();
  content->anchoredPosition.y += (wanted - r.offset) / PixelsPerUnit();
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
  dragging_ = true;
  velocity_ = 0;
  dragVelocity_ = 0;
}

void ScrollView::OnDrag(const PointerEvent& event) {
  const float units = event.delta.y / PixelsPerUnit();
  ScrollBy(units);
  const float dt = static_cast<float>(GetRuntime().GetTime().DeltaTime());
  // Averaging with the previous value evens out jumpy frames: from 0, a steady 800 units a second
  // reads 400, then 600.
  if (dt > 0) dragVelocity_ = Lerp(dragVelocity_, units / dt, 0.5f);
  lastDragFrame_ = GetRuntime().GetTime().FrameCount();
}

void ScrollView::OnEndDrag(const PointerEvent&) {
  dragging_ = false;
  velocity_ = inertia ? dragVelocity_ : 0;
}

void ScrollView::OnScroll(float delta) {
  velocity_ = 0;
  ScrollBy(-delta * scrollSensitivity);
}

void ScrollView::Update() {
  const float dt = static_cast<float>(GetRuntime().GetTime().DeltaTime());
  if (!dragging_ && velocity_ != 0 && dt > 0) {
    // Raising the rate to the frame time makes the slowdown independent of the frame rate: two
    // frames of half a second keep the same share as one of a second.
    velocity_ *= std::pow(decelerationRate, dt);
    if (std::fabs(velocity_) < 1) velocity_ = 0;
    ScrollBy(velocity_ * dt);
  }
  // A finger that rests before it lifts should not fling.
  if (dragging_ && lastDragFrame_ != GetRuntime().GetTime().FrameCount()) dragVelocity_ *= 0.5f;
  Clamp();
  // Standing still, only a change (a drag, a wheel, the layout) can move it.
  if (!dragging_ && velocity_ == 0) RestUntilChange();
}

void ScrollView::RemapReferences(const CloneMap& map) {
  content = map.Remap(content);
  viewport = map.Remap(viewport);
}

}  // namespace Platform::Widgets
