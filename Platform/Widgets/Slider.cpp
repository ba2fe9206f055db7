/*
 * Pointer presses and drags become a fraction of the slider's width, then a value that SetValue
 * constrains, stores, shows through the anchors and reports. SetValue does nothing when the
 * constrained value is unchanged, whereas SetValueWithoutNotify refreshes the anchors regardless.
 */
#include "Platform/Widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Changes.h"
#include "Platform/Core/Object.h"
#include "Platform/Widgets/UiRect.h"

namespace Platform::Widgets {

// A copy does not move the template's fill and handle.
Slider::Slider(const Slider& other)
    : Cloneable<Slider>(other),
      PointerPressHandler(other),
      DragHandler(other),
      minValue(other.minValue),
      maxValue(other.maxValue),
      wholeNumbers(other.wholeNumbers),
      interactable(other.interactable),
      fillRect(other.fillRect),
      handleRect(other.handleRect),
      onValueChanged(other.onValueChanged),
      value_(other.value_) {}

float Slider::Constrained(float value) const {
  // Ordering the bounds first lets minValue exceed maxValue for a reversed slider, since
  // std::clamp requires the lower bound first.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  value = std::clamp(value, lo, hi);
  return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
  const float next = Constrained(value);
  if (next == value_) return;
  value_ = next;
  UpdateVisuals();
  if (onValueChanged) {
    // Calling a copy keeps the callable alive even if the handler replaces onValueChanged while it
    // runs.
    auto handler = onValueChanged;
    handler(value_);
  }
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Constrained(value);
  UpdateVisuals();
}

float Slider::NormalizedValue() const {
  // Equal bounds would divide by zero below.
  if (maxValue == minValue) return 0;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetFromPointer(Vec2 p) {
  if (!interactable) return;
  const UiRect* rect = GetComponent<UiRect>();
  if (!rect) return;
  const Rect r = rect->GetRect();
  if (r.width <= 0) return;
  // With a rectangle from -100 to 100, a local x of 50 gives 0.75; between 0 and 10 that is 7.5,
  // or 8 with wholeNumbers.
  const float t = std::clamp((rect->ScreenToLocalPoint(p).x - r.x) / r.width, 0.0f, 1.0f);
  SetValue(Lerp(minValue, maxValue, t));
}

void Slider::OnPointerDown(const PointerEvent& event) { SetFromPointer(event.position); }

void Slider::OnDrag(const PointerEvent& event) { SetFromPointer(event.position); }

void Slider::UpdateVisuals() {
  Changes::Bump();
  const float t = NormalizedValue();
  if (fillRect) {
    fillRect->anchorMin.x = 0;
    fillRect->anchorMax.x = t;
  }
  if (handleRect) {
    handleRect->anchorMin.x = t;
    handleRect->anchorMax.x = t;
  }
}

void Slider::RemapReferences(const CloneMap& map) {
  fillRect = map.Remap(fillRect);
  handleRect = map.Remap(handleRect);
}

}  // namespace Platform::Widgets
