/*
 * Keeps a pixel's status and the colour of its sprite in step, either at once or by a fade. Both
 * ways store the status first and stop a running fade before they touch the colour, so the status
 * already tells the final state while a fade is under way.
 */
#include "Scripts/Game/Pixels/Pixel.h"

namespace Game::Pixels {

void Pixel::Awake() { _sprite = GetComponent<Platform::Render::Sprite>(); }

void Pixel::SetStatus(PixelStatus newStatus) {
  status = newStatus;
  _colorTween.Kill();
  if (_sprite) _sprite->SetColor(GetStatusColor(status));
}

void Pixel::AnimateStatusChange(PixelStatus newStatus) {
  status = newStatus;
  _colorTween.Kill();
  if (_sprite) {
    _colorTween =
        Platform::Tweens::ColorTo(*_sprite, GetStatusColor(status), 0.25).SetEase(Platform::Ease::OutCubic);
  }
}

void Pixel::SetPositionAndSize(Platform::Vec2 position, float size) {
  GetObject().transform.localPosition = {position.x, position.y, 0};
  GetObject().transform.localScale = {size, size, 1};
}

Platform::Color Pixel::GetStatusColor(PixelStatus pixelStatus) const {
  switch (pixelStatus) {
    case PixelStatus::Normal:
      return normalColor;
    case PixelStatus::NormalChecked:
      return normalCheckedColor;
    case PixelStatus::Unknown:
      return unknownColor;
    case PixelStatus::Unmatched:
      return unmatchedColor;
    case PixelStatus::Matched:
      return matchedColor;
    case PixelStatus::Solved:
      return solvedColor;
  }
  // Reached only by a value outside the enumeration, since every enumerator returns above.
  return normalColor;
}

}  // namespace Game::Pixels
