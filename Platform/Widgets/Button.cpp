#include "Platform/Widgets/Button.h"

#include <algorithm>

#include "Platform/Core/Object.h"
#include "Platform/Core/Runtime.h"
#include "Platform/Widgets/EventSystem.h"
#include "Platform/Widgets/Image.h"

namespace Platform::Widgets {

// A copy made from a template tints the image of its own object: a pointer
// into the template would tint the template.
Button::Button(const Button& other)
    : Cloneable<Button>(other),
      PointerPressHandler(other),
      PointerClickHandler(other),
      onClick(other.onClick),
      interactable(other.interactable),
      targetImage(other.targetImage),
      normalColor(other.normalColor),
      pressedColor(other.pressedColor),
      disabledColor(other.disabledColor),
      fadeDuration(other.fadeDuration) {}

void Button::Awake() {
  if (!targetImage) targetImage = GetComponent<Image>();
}

void Button::OnEnable() {
  // Shown again, it shows its state at once rather than fading into it.
  fadeTo_ = TargetTint();
  if (Image* image = Target()) image->SetTint(fadeTo_);
}

Image* Button::Target() const { return targetImage; }

bool Button::PointerOver() const {
  const Runtime& runtime = GetRuntime();
  return EventSystem::ClickHandlerAt(runtime, runtime.GetInput().PointerPosition()) == this;
}

Color Button::TargetTint() const {
  if (!interactable) return disabledColor;
  return pressed_ && PointerOver() ? pressedColor : normalColor;
}

void Button::Click() {
  if (!interactable || !IsActiveAndEnabled() || !onClick) return;
  // The handler may destroy or rebuild this button; it runs on a copy.
  auto handler = onClick;
  handler();
}

void Button::Update() {
  Image* image = Target();
  if (!image) return;
  const Color target = TargetTint();
  if (target != fadeTo_) {
    fadeFrom_ = image->GetTint();
    fadeTo_ = target;
    fadeElapsed_ = 0;
  }
  if (image->GetTint() == fadeTo_) return;
  fadeElapsed_ += static_cast<float>(GetRuntime().GetTime().DeltaTime());
  const float t = fadeDuration > 0 ? std::min(1.0f, fadeElapsed_ / fadeDuration) : 1.0f;
  image->SetTint(t >= 1 ? fadeTo_ : Lerp(fadeFrom_, fadeTo_, t));
}

void Button::RemapReferences(const CloneMap& map) { targetImage = map.Remap(targetImage); }

}  // namespace Platform::Widgets
