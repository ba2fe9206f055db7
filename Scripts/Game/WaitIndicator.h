#pragma once

#include "Platform/Core/Changes.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Sequence.h"
#include "Platform/Core/Tween.h"

namespace Platform::Render {
class Sprite;
}

namespace Game {

// A spinning sign that something is on its way.
class WaitIndicator : public Platform::Component {
 public:
  void Show();
  // Shrinks away over a few frames, then deactivates.
  void Hide();

 protected:
  void Awake() override;
  // One degree a frame, clockwise on screen.
  void Update() override {
    GetObject().transform.localRotationZ -= 1.0f;
    Platform::Changes::Bump();
  }

 private:
  Platform::Sequence HideSequence();

  Platform::Render::Sprite* _sprite = nullptr;
  Platform::Tween _scale;
};

}  // namespace Game
