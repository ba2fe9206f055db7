#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Sequence.h"
#include "Platform/Core/Tween.h"

namespace Platform::Widgets {
class UiRect;
}

namespace Engine {
class AudioController;
class GameEngine;
}  // namespace Engine

namespace Engine::Dialog {

class DialogBackdrop;

// A modal panel: a full-screen rectangle that slides in from below, over
// the backdrop, and slides out the same way. The game's input waits while
// one is open. Subclasses add their own steps around Show and Close.
class BaseDialog : public Platform::Component {
 public:
  // Set in the scene.
  DialogBackdrop* dialogBackdrop = nullptr;
  bool closeableOnBackdrop = true;
  bool showBackdrop = true;
  float showDuration = 0.3f;
  // Slide distance, as a fraction of the parent's height.
  float slideY = 1.0f;
  bool silentClose = false;

  // State.
  bool closing = false;
  // True from Show until the slide out has ended.
  bool visible = false;

  virtual void Show();
  // Ignored while a close is under way.
  virtual void Close();

 protected:
  void Awake() override;

  Engine::GameEngine* _gameEngine = nullptr;
  Engine::AudioController* _audioController = nullptr;
  Platform::Widgets::UiRect* _uiRect = nullptr;

 private:
  Platform::Sequence CloseSequence();
  void KillSlide();

  Platform::Tween _slideMin, _slideMax;
  Platform::SequenceId _closeSequence = 0;
  // This dialog is counted by the backdrop: from Show until its close
  // lets the backdrop go.
  bool _holdsBackdrop = false;
};

}  // namespace Engine::Dialog
