#pragma once

#include "Platform/Core/Component.h"

namespace MainMenu {
class UiRectSlider;
}

namespace MainMenu::Modes {

// The mode buttons of the modes panel (play and daily), moving as one.
class ModesButtons : public Platform::Component {
 public:
  UiRectSlider& GetUiRectSlider() { return *_uiRectSlider; }

 protected:
  void Awake() override;

 private:
  UiRectSlider* _uiRectSlider = nullptr;
};

}  // namespace MainMenu::Modes
