#pragma once

#include "Platform/Core/Component.h"

namespace Platform::Widgets {
class UiRect;
}

namespace Engine {

class ScreenSafeArea;

// Keeps its rectangle inside the screen's safe area: each anchor that
// reaches beyond the safe area is pulled back to it when created. With
// centerVertically the larger of the top and bottom margins is used on both
// sides, so the rectangle stays centred on the screen.
class SafeAreaAdjuster : public Platform::Cloneable<SafeAreaAdjuster> {
 public:
  bool centerVertically = false;

 protected:
  void Awake() override;

 private:
  Platform::Widgets::UiRect* _uiRect = nullptr;
  ScreenSafeArea* _screenSafeArea = nullptr;
};

}  // namespace Engine
