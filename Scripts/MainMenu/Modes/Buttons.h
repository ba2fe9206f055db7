#pragma once

#include "Platform/Core/Component.h"

namespace Platform::Widgets {
class UiRect;
}
namespace MainMenu {
class UiRectSlider;
}

namespace MainMenu::Modes {

// The second button group of the modes panel (help, about, settings): it
// rises from below at the first appearance of the menu.
class Buttons : public Platform::Component {
 public:
  void Show();
  void Hide();
  UiRectSlider& GetUiRectSlider() { return *_uiRectSlider; }

 protected:
  void Awake() override;

 private:
  UiRectSlider* _uiRectSlider = nullptr;
  Platform::Widgets::UiRect* _uiRect = nullptr;
};

}  // namespace MainMenu::Modes
