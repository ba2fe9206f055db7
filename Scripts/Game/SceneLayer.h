#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Math.h"

namespace Platform::Widgets {
class Image;
}

namespace Game {

// A full-screen colour layer that can fade in over what lies beneath.
class SceneLayer : public Platform::Component {
 public:
  void Show();
  void Hide();
  void ShowAnimation();

 protected:
  void Awake() override;

 private:
  Platform::Widgets::Image* _image = nullptr;
  Platform::Color _color;
  Platform::Color _colorTransparent;
};

}  // namespace Game
