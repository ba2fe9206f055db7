#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Math.h"

namespace Platform::Widgets {
class UiRect;
}

namespace Engine::Ui {

// Keeps a centred rectangle at its designed size where the parent has room
// for it, and smaller where it has not (a phone turned, a short window),
// leaving a margin on every side. Whatever it holds must cope with less
// room: a page that scrolls, a list laid out from the top.
class FitInParent : public Platform::Component {
 public:
  Platform::Vec2 size{0, 0};  // as designed, in layout units
  float margin = 0;

  static Platform::Vec2 FittedSize(Platform::Vec2 designed, Platform::Vec2 room, float margin);

 protected:
  void Awake() override { Apply(); }
  // The parent's size changes only with a change (a resize, a layout).
  void Update() override {
    Apply();
    RestUntilChange();
  }

 private:
  void Apply();
};

}  // namespace Engine::Ui
