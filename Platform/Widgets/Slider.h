#pragma once

#include <functional>

#include "Platform/Core/Component.h"
#include "Platform/Widgets/PointerHandlers.h"

namespace Platform::Widgets {

class UiRect;

// A horizontal slider over its own rectangle: pressing or dragging sets the
// value from the pointer's position, left for minValue and right for
// maxValue. The fill rectangle's right anchor and the handle's anchors
// follow the value.
class Slider : public Cloneable<Slider>, public PointerPressHandler, public DragHandler {
 public:
  Slider() = default;
  Slider(const Slider& other);

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  UiRect* fillRect = nullptr;
  UiRect* handleRect = nullptr;
  // Called with the new value whenever it changes, by the player or by SetValue.
  std::function<void(float)> onValueChanged;

  float Value() const { return value_; }
  void SetValue(float value);
  // Sets the value without calling onValueChanged.
  void SetValueWithoutNotify(float value);
  float NormalizedValue() const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent&) override {}
  void OnDrag(const PointerEvent& event) override;
  bool UsesDragThreshold() const override { return false; }
  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override { UpdateVisuals(); }

 private:
  float Constrained(float value) const;
  void SetFromPointer(Vec2 screenPoint);
  void UpdateVisuals();

  float value_ = 0;
};

}  // namespace Platform::Widgets
