#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Sequence.h"
#include "Platform/Core/Tween.h"
#include "Platform/Widgets/PointerHandlers.h"

namespace Platform::Widgets {
class Image;
}

namespace Engine::Dialog {

class BaseDialog;

// The dimming layer behind dialogs, on a full-screen image. It fades in
// with the first dialog that uses it and out after the last one closes;
// a tap on it closes the dialog shown last, when that dialog allows it.
class DialogBackdrop : public Platform::Component, public Platform::Widgets::PointerClickHandler {
 public:
  // Set in the scene.
  float showDuration = 0.25f;
  Platform::Color invisibleColor{0, 0, 0, 0};
  Platform::Color visibleColor{0, 0, 0, 0.6f};

  // Called by dialogs only.
  void Show(BaseDialog* dialog);
  void Hide();
  void OnClick();

  int ShowCount() const { return _showCount; }
  BaseDialog* CurrentDialog() const { return _currentDialog; }

  void OnPointerClick(const Platform::Widgets::PointerEvent&) override { OnClick(); }

 protected:
  void Awake() override;

 private:
  Platform::Sequence HideSequence();

  int _showCount = 0;
  BaseDialog* _currentDialog = nullptr;
  Platform::Widgets::Image* _image = nullptr;
  Platform::Tween _fade;
  Platform::SequenceId _hiding = 0;
};

}  // namespace Engine::Dialog
