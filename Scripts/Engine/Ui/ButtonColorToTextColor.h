#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Math.h"

namespace Platform::Widgets {
class Image;
class Label;
}  // namespace Platform::Widgets

namespace Engine::Ui {

// Gives a button's label the colour its image is drawn in (tinted by the
// button's state), from the first time that colour changes on.
// A copy made from a template, whose reference would point into the
// template, follows the nearest image on its own object or above it.
class ButtonColorToTextColor : public Platform::Cloneable<ButtonColorToTextColor> {
 public:
  ButtonColorToTextColor() = default;
  ButtonColorToTextColor(const ButtonColorToTextColor& other) : Cloneable(other) {}

  Platform::Widgets::Image* buttonImage = nullptr;

 protected:
  void Awake() override;
  void Update() override;

 private:
  Platform::Widgets::Label* _text = nullptr;
  Platform::Color _color;
};

}  // namespace Engine::Ui
