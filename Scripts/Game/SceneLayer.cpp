/*
 * Fades a colour layer in from zero alpha to the colour its image had in Awake.
 */
#include "Scripts/Game/SceneLayer.h"

#include "Platform/Core/Ease.h"
#include "Platform/Core/Tween.h"
#include "Platform/Widgets/Image.h"
#include "Scripts/Extensions/ColorExtensions.h"

namespace Game {

void SceneLayer::Awake() {
  _image = GetComponent<Platform::Widgets::Image>();
  _color = _image->GetColor();
  _colorTransparent = Extensions::ColorExtensions::CopyWithAlpha(_color, 0);
}

void SceneLayer::Show() { GetObject().SetActive(true); }

void SceneLayer::Hide() { GetObject().SetActive(false); }

void SceneLayer::ShowAnimation() {
  Show();
  // Starting from the transparent colour makes a repeated call fade in again, even if the layer
  // was already opaque.
  _image->SetColor(_colorTransparent);
  Platform::Tweens::ColorTo(*_image, _color, 1.0).SetEase(Platform::Ease::OutCubic);
}

}  // namespace Game
