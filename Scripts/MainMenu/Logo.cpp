/*
 * Animates the title in two independent ways. Centring, shrinking and growing work on the anchored
 * position and the scale, while the slides move the anchors, so a slide leaves the title's place
 * and size alone. Awake records the place, scale and colour found at the start, and the later
 * animations return to them.
 */
#include "Scripts/MainMenu/Logo.h"

#include <stdexcept>

#include "Platform/Widgets/Label.h"
#include "Platform/Widgets/UiRect.h"
#include "Platform/Widgets/UiTweens.h"
#include "Scripts/Extensions/ColorExtensions.h"
#include "Scripts/Extensions/UiRectExtensions.h"

namespace MainMenu {

using Extensions::UiRectExtensions;
using Platform::Ease;
namespace Tweens = Platform::Tweens;
namespace UiTweens = Platform::Widgets::UiTweens;

void Logo::Awake() {
  _uiRect = GetComponent<Platform::Widgets::UiRect>();
  _text = GetObject().GetComponentInChildren<Platform::Widgets::Label>(true);
  if (!_uiRect || !_text) throw std::logic_error("The logo needs a rectangle and a text");
  _colorOpaque = _text->GetColor();
  _colorTransparent = Extensions::ColorExtensions::CopyWithAlpha(_colorOpaque, 0);
  // StartupAnimation and Grow aim for these recorded values, so they must be read before anything
  // moves or scales the title.
  _anchoredPositionInitial = _uiRect->anchoredPosition;
  _scaleInitial = GetObject().transform.localScale;
}

void Logo::Hide() { GetObject().SetActive(false); }
void Logo::Show() { GetObject().SetActive(true); }

void Logo::KillTweens() {
  _position.Kill();
  _scale.Kill();
}

void Logo::Center() {
  const Platform::Widgets::UiRect* parent = _uiRect->ParentRect();
  const float parentHeight = parent ? parent->Size().y : 0;
  // With the anchor and pivot at the top, a parent 1000 high and a title 200 high give -(500 -
  // 100) = -400, which puts the title's middle at the parent's middle.
  _uiRect->anchoredPosition = {_uiRect->anchoredPosition.x,
                               -(parentHeight * 0.5f - _uiRect->Size().y * 0.5f)};
}

void Logo::StartupAnimation() {
  KillTweens();
  Center();
  _text->SetColor(_colorTransparent);
  Tweens::ColorTo(*_text, _colorOpaque, 1.0).SetEase(Ease::InCubic);
  // The rise waits 0.8 seconds, so it overlaps the last 0.2 of the one-second fade and ends at
  // 1.8.
  _position = UiTweens::AnchoredPosition(*_uiRect, _anchoredPositionInitial, 1.0)
                  .SetEase(Ease::OutCubic)
                  .SetDelay(0.8);
}

void Logo::SlideFromTop(bool shrinked) {
  if (shrinked) {
    KillTweens();
    // Set at once rather than tweened, so the title slides in already small.
    _uiRect->anchoredPosition = ShrinkedPosition;
    GetObject().transform.localScale = ShrinkedScale;
  }
  // The anchors jump up by slideYBy and the tweens bring them down by the same amount, so they end
  // where they began.
  UiRectExtensions::MoveAnchorsBy(*_uiRect, {0, slideYBy});
  UiRectExtensions::DOAnchorMinBy(*_uiRect, {0, -slideYBy}, 0.5f).SetEase(Ease::OutCubic);
  UiRectExtensions::DOAnchorMaxBy(*_uiRect, {0, -slideYBy}, 0.5f).SetEase(Ease::OutCubic);
}

void Logo::SlideToTop() {
  UiRectExtensions::DOAnchorMinBy(*_uiRect, {0, slideYBy}, 0.5f).SetEase(Ease::InCubic);
  UiRectExtensions::DOAnchorMaxBy(*_uiRect, {0, slideYBy}, 0.5f).SetEase(Ease::InCubic);
}

void Logo::Shrink() {
  KillTweens();
  _position = UiTweens::AnchoredPosition(*_uiRect, ShrinkedPosition, 0.5).SetEase(Ease::OutCubic);
  _scale = Tweens::Scale(GetObject(), ShrinkedScale, 0.5).SetEase(Ease::OutCubic);
}

void Logo::Grow() {
  KillTweens();
  _position = UiTweens::AnchoredPosition(*_uiRect, _anchoredPositionInitial, 0.5).SetEase(Ease::InCubic);
  _scale = Tweens::Scale(GetObject(), _scaleInitial, 0.5).SetEase(Ease::InCubic);
}

}  // namespace MainMenu
