#pragma once

#include "Platform/Core/Component.h"

namespace MainMenu {
class UiRectSlider;
}

namespace MainMenu::Modes {

// The page about the game and its maker, which slides in over the modes
// panel.
class AboutPanel : public Platform::Component {
 public:
  void Show();
  void Hide();
  // Hides the panel once its slide out has ended; showing it again first
  // calls that off.
  void HideAfter(double seconds);
  bool IsVisible() const;
  // Sliding out: visible until the pending hide.
  bool IsClosing() const { return _pendingHide != 0; }
  UiRectSlider& GetUiRectSlider() { return *_uiRectSlider; }

 protected:
  void Awake() override;

 private:
  Platform::Sequence HideLater(double seconds);

  UiRectSlider* _uiRectSlider = nullptr;
  Platform::SequenceId _pendingHide = 0;
};

}  // namespace MainMenu::Modes
