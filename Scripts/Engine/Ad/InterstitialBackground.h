#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Sequence.h"
#include "Platform/Core/Tween.h"

namespace Platform::Widgets {
class Image;
}

namespace Engine::Ad {

// A full-screen colour in front of the game that fades in before an
// interstitial and out after it, so the advert never cuts in abruptly.
class InterstitialBackground : public Platform::Component {
 public:
  // Set with the scene.
  Platform::Widgets::Image* image = nullptr;
  Platform::Color colorInvisible{0, 0, 0, 0};
  Platform::Color colorVisible{0, 0, 0, 1};
  float duration = 0.25f;

  // Fully faded in.
  bool displayed = false;

  void Show();
  void Hide();

 protected:
  void Awake() override;

 private:
  Platform::Sequence ShowSequence();
  Platform::Sequence HideSequence();
  void Fade(Platform::Color to);

  Platform::Tween _fade;
  Platform::SequenceId _running = 0;
};

}  // namespace Engine::Ad
