/*
 * Dims the screen behind a counted set of dialogs: Show raises the count, Hide lowers it, and a
 * fade starts only when it leaves or returns to 0. The running tween and hide sequence are kept so
 * that a Show during the fade-out can stop both.
 */
#include "Scripts/Engine/Dialog/DialogBackdrop.h"

#include "Platform/Core/Object.h"
#include "Platform/Widgets/Image.h"
#include "Scripts/Engine/Dialog/BaseDialog.h"
#include "Scripts/Extensions/TweenExtensions.h"

namespace Engine::Dialog {

void DialogBackdrop::Awake() { _image = GetComponent<Platform::Widgets::Image>(); }

void DialogBackdrop::Show(BaseDialog* dialog) {
  _currentDialog = dialog;
  GetObject().SetActive(true);
  if (_showCount == 0 && _image) {
    // A fade-out still under way gives way to the new fade-in.
    if (_hiding) StopSequence(_hiding);
    _hiding = 0;
    _fade.Kill(false);
    _image->SetColor(invisibleColor);
    _fade = Platform::Tweens::ColorTo(*_image, visibleColor, showDuration);
  }
  ++_showCount;
}

void DialogBackdrop::Hide() {
  // A count below 0 would make the next Show miss its fade-in, which needs exactly 0.
  if (_showCount <= 0) return;
  if (--_showCount == 0) _hiding = StartSequence(HideSequence());
}

Platform::Sequence DialogBackdrop::HideSequence() {
  _fade.Kill(false);
  if (_image) {
    _fade = Platform::Tweens::ColorTo(*_image, invisibleColor, showDuration);
    const auto fading = [this] { return Extensions::TweenExtensions::IsActiveAndPlaying(_fade); };
    co_await Platform::Wait::While(fading);
  }
  _hiding = 0;
  GetObject().SetActive(false);
}

void DialogBackdrop::OnClick() {
  // Hide does not clear _currentDialog, so a tap during the fade-out may still find a dialog that
  // is already inactive.
  if (_currentDialog && _currentDialog->closeableOnBackdrop && _currentDialog->IsActiveAndEnabled()) {
    _currentDialog->Close();
  }
}

}  // namespace Engine::Dialog
