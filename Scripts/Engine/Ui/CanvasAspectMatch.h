#pragma once

#include "Platform/Core/Component.h"

namespace Engine::Ui {

// Fits a canvas's layout to any screen: a screen narrower than the
// reference resolution keeps the reference width (a tall phone gets more
// height), a wider one keeps the reference height (a landscape window gets
// more width). So the layout is never smaller than the reference either
// way.
class CanvasAspectMatch : public Platform::Component {
 public:
  static float MatchFor(float screenWidth, float screenHeight, float referenceWidth, float referenceHeight);

 protected:
  void Awake() override { Apply(); }
  // Only the screen's shape gives it anything to do.
  void Update() override {
    RestUntilChange();
    Apply();
  }

 private:
  void Apply();
};

}  // namespace Engine::Ui
