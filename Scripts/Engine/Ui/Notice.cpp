#include "Scripts/Engine/Ui/Notice.h"

#include "Platform/Core/Object.h"
#include "Platform/Core/Tween.h"
#include "Platform/Ui/Image.h"
#include "Platform/Ui/Label.h"
#include "Scripts/Extensions/TweenExtensions.h"

namespace Engine::Ui {

void Notice::Awake() {
  if (!label) label = GetObject().GetComponentInChildren<Platform::Ui::Label>(true);
  if (!background) background = GetComponent<Platform::Ui::Image>();
  if (background) _backgroundAlpha = background->GetColor().a;
}

void Notice::Show(const std::string& text) {
  _text = text;
  GetObject().SetActive(true);
  if (_showing) StopSequence(_showing);
  Platform::Tweens::Kill(GetObject());
  if (label) {
    label->text = text;
    Platform::Tweens::Kill(label->GetObject());
    Platform::Color c = label->GetColor();
    c.a = 1;
    label->SetColor(c);
  }
  if (background) {
    Platform::Color c = background->GetColor();
    c.a = _backgroundAlpha;
    background->SetColor(c);
  }
  _showing = StartSequence(ShowSequence());
}

Platform::Sequence Notice::ShowSequence() {
  co_await Platform::Wait::Seconds(showSeconds);
  if (label) {
    if (background) Platform::Tweens::Fade(*background, 0.0f, fadeSeconds);
    const Platform::Tween fade = Platform::Tweens::Fade(*label, 0.0f, fadeSeconds);
    const auto fading = [&fade] { return Extensions::TweenExtensions::IsActiveAndPlaying(fade); };
    co_await Platform::Wait::While(fading);
  }
  _showing = 0;
  GetObject().SetActive(false);
}

}  // namespace Engine::Ui
