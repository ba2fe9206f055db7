#include "Scripts/Engine/Dialog/BaseDialog.h"

#include "Platform/Widgets/UiRect.h"
#include "Scripts/Engine/AudioController.h"
#include "Scripts/Engine/Dialog/DialogBackdrop.h"
#include "Scripts/Engine/GameEngine.h"
#include "Scripts/Extensions/TweenExtensions.h"
#include "Scripts/Extensions/UiRectExtensions.h"

namespace Engine::Dialog {

using Extensions::UiRectExtensions;

void BaseDialog::Awake() {
  _gameEngine = GameEngine::Get();
  _audioController = AudioController::Get();
  _uiRect = GetComponent<Platform::Widgets::UiRect>();
}

void BaseDialog::KillSlide() {
  _slideMin.Kill(false);
  _slideMax.Kill(false);
}

void BaseDialog::Show() {
  // A dialog shown again while it slides out comes back from where it is
  // told to start; the old close must not hide it afterwards.
  if (_closeSequence) StopSequence(_closeSequence);
  _closeSequence = 0;
  visible = true;
  closing = false;
  GetObject().SetActive(true);
  if (_gameEngine) _gameEngine->GamePlayBlocked = true;
  if (_uiRect) {
    KillSlide();
    _uiRect->anchorMin = {0, -slideY};
    _uiRect->anchorMax = {1, 1 - slideY};
    _slideMin = UiRectExtensions::DOAnchorMinBy(*_uiRect, {0, slideY}, showDuration);
    _slideMin.SetEase(Platform::Ease::OutCubic);
    _slideMax = UiRectExtensions::DOAnchorMaxBy(*_uiRect, {0, slideY}, showDuration);
    _slideMax.SetEase(Platform::Ease::OutCubic);
  }
  if (showBackdrop && dialogBackdrop) {
    // The backdrop counts each open dialog once, also one shown again
    // before its close let the backdrop go.
    dialogBackdrop->Show(this);
    if (_holdsBackdrop) dialogBackdrop->Hide();
    _holdsBackdrop = true;
  }
}

void BaseDialog::Close() {
  if (closing) return;
  // Nothing is on screen to close, and no sequence could run.
  if (!GetObject().ActiveInHierarchy()) return;
  if (!silentClose && _audioController) _audioController->PlayClickUi();
  closing = true;
  _closeSequence = StartSequence(CloseSequence());
}

Platform::Sequence BaseDialog::CloseSequence() {
  if (_uiRect) {
    KillSlide();
    _slideMin = UiRectExtensions::DOAnchorMinBy(*_uiRect, {0, -slideY}, showDuration);
    _slideMin.SetEase(Platform::Ease::InCubic);
    _slideMax = UiRectExtensions::DOAnchorMaxBy(*_uiRect, {0, -slideY}, showDuration);
    _slideMax.SetEase(Platform::Ease::InCubic);
  }
  if (showBackdrop && dialogBackdrop) {
    // The longer slide lets the backdrop's fade end with it.
    const float lead = showDuration - dialogBackdrop->showDuration;
    if (lead > 0) co_await Platform::Wait::Seconds(lead);
    if (_holdsBackdrop) dialogBackdrop->Hide();
    _holdsBackdrop = false;
  }
  const auto sliding = [this] { return Extensions::TweenExtensions::IsActiveAndPlaying(_slideMax); };
  co_await Platform::Wait::While(sliding);
  _closeSequence = 0;
  visible = false;
  if (_gameEngine) _gameEngine->GamePlayBlocked = false;
  GetObject().SetActive(false);
}

}  // namespace Engine::Dialog
