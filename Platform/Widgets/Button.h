#pragma once

#include <functional>

#include "Platform/Core/Component.h"
#include "Platform/Core/Math.h"
#include "Platform/Widgets/PointerHandlers.h"

namespace Platform::Widgets {

class Image;

// A tap on the button's rectangle (or anything under it that takes taps)
// runs onClick while the button is interactable. The target image is
// tinted normal, pressed or disabled, fading over fadeDuration seconds; it
// looks pressed only while a release would tap it, so a finger that slides
// off sees the tap will not happen.
class Button : public Cloneable<Button>, public PointerPressHandler, public PointerClickHandler {
 public:
  explicit Button(std::function<void()> onClick_ = {}) : onClick(std::move(onClick_)) {}
  Button(const Button& other);

  std::function<void()> onClick;
  bool interactable = true;
  // The image to tint; the image on the button's own object when unset.
  Image* targetImage = nullptr;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float fadeDuration = 0.1f;

  bool IsPressed() const { return pressed_; }
  // Runs onClick as a tap would, when interactable.
  void Click();

  void OnPointerDown(const PointerEvent&) override { pressed_ = true; }
  void OnPointerUp(const PointerEvent&) override { pressed_ = false; }
  void OnPointerClick(const PointerEvent&) override { Click(); }
  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { pressed_ = false; }
  void Update() override;

 private:
  Color TargetTint() const;
  Image* Target() const;
  bool PointerOver() const;

  bool pressed_ = false;
  Color fadeFrom_{1, 1, 1, 1}, fadeTo_{1, 1, 1, 1};
  float fadeElapsed_ = 0;
};

}  // namespace Platform::Widgets
