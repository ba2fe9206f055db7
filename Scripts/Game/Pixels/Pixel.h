#pragma once

#include <cstdint>

#include "Platform/Core/Component.h"
#include "Platform/Core/Tween.h"
#include "Platform/Render/Sprite.h"
#include "Scripts/Game/Pixels/PixelStatus.h"

namespace Game::Pixels {

// One square pixel of a letter glyph, coloured by its status.
class Pixel : public Platform::Cloneable<Pixel> {
 public:
  using PixelStatus = Game::Pixels::PixelStatus;

  Platform::Color normalColor;
  Platform::Color normalCheckedColor;
  Platform::Color unknownColor;
  Platform::Color unmatchedColor;
  Platform::Color matchedColor;
  Platform::Color solvedColor;
  int32_t x = 0;
  int32_t y = 0;
  PixelStatus status = PixelStatus::Normal;

  void SetStatus(PixelStatus newStatus);
  void AnimateStatusChange(PixelStatus newStatus);
  void SetPositionAndSize(Platform::Vec2 position, float size);
  Platform::Color GetStatusColor(PixelStatus pixelStatus) const;

 protected:
  void Awake() override;

 private:
  Platform::Render::Sprite* _sprite = nullptr;
  // A status set at once must not be overtaken by an earlier fade.
  Platform::Tween _colorTween;
};

}  // namespace Game::Pixels
