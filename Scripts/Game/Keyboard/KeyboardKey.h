#pragma once

#include <cstdint>
#include <string>

#include "Platform/Core/Component.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Tween.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Render/WorldText.h"
#include "Platform/Widgets/TapTarget.h"

namespace Game {
class ScreenPositioner;
}
namespace Game::Pixels {
class Pixels;
}

namespace Game::Keyboard {

// One key of the on-screen keyboard: a letter drawn as its pixel glyph, the
// enter key with its caption, or the delete key with its icon.
class KeyboardKey : public Platform::Cloneable<KeyboardKey>, public Platform::Widgets::TapTarget {
 public:
  int keyIdx = 0;
  float widthRatio = 1.0f;
  std::string key;

  void Position();
  bool ContainsWorldSpacePosition(Platform::Vec3 worldSpacePosition) const;
  void StartClickAnimation();

  const Platform::Rect& GetRect() const { return _rect; }

  // For tools that read the screen: the key's face, and whether the game
  // screen's input takes a tap now.
  Platform::Rect LocalTapRect() const override;
  bool TakesTapsNow() const override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  Game::ScreenPositioner* _screenPositioner = nullptr;
  Platform::Render::Sprite* _background = nullptr;
  Platform::Render::WorldText* _text = nullptr;
  Game::Pixels::Pixels* _pixels = nullptr;
  Platform::Render::Sprite* _icon = nullptr;
  Platform::Rect _rect;
  Platform::Tween _clickAnimation;
};

}  // namespace Game::Keyboard
