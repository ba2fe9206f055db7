/*
 * Shows a single key and tests whether a point lies on it. Awake looks up the child parts, Start
 * picks the one face that fits the key's value, and Position takes the rectangle from the screen
 * positioner and fits the parts to it. The same stored rectangle then serves the hit test and the
 * tap area, so both depend on Position having run.
 */
#include "Scripts/Game/Keyboard/KeyboardKey.h"

#include "Platform/Core/Scene.h"
#include "Scripts/Game/ClickController.h"
#include "Scripts/Game/Pixels/Pixels.h"
#include "Scripts/Game/ScreenPositioner.h"
#include "Scripts/Game/Utils/ScalePop.h"

namespace Game::Keyboard {

void KeyboardKey::Awake() {
  _screenPositioner = Game::ScreenPositioner::Get();
  Platform::Object& self = GetObject();
  if (Platform::Object* o = self.FindDirectChild("Background"))
    _background = o->GetComponent<Platform::Render::Sprite>();
  if (Platform::Object* o = self.FindDirectChild("Icon")) _icon = o->GetComponent<Platform::Render::Sprite>();
  _text = self.GetComponentInChildren<Platform::Render::WorldText>(true);
  _pixels = self.GetComponentInChildren<Game::Pixels::Pixels>(true);
}

// The value in key must be set by now, as Keyboard::AddRow does right after copying the template;
// a later change would not alter the face.
void KeyboardKey::Start() {
  const auto show = [](Platform::Component* c, bool on) {
    if (c) c->GetObject().SetActive(on);
  };
  if (key == "ENT") {
    if (_text) _text->text = "ENTER";
    show(_text, true);
    show(_pixels, false);
    show(_icon, false);
  } else if (key == "DEL") {
    show(_icon, true);
    show(_text, false);
    show(_pixels, false);
  } else {
    show(_text, false);
    show(_icon, false);
    show(_pixels, true);
    if (_pixels) {
      _pixels->target = Game::Pixels::Pixels::Target::Key;
      _pixels->letter = key;
      _pixels->CreatePixels();
      _pixels->PositionPixels();
    }
  }
}

void KeyboardKey::Position() {
  _rect = _screenPositioner->GetKeyboardKeyRect(keyIdx);
  // The object sits at the centre of its rectangle: x 2 with width 4 puts it at 4.
  GetObject().transform.localPosition = {_rect.x + _rect.width / 2, _rect.y + _rect.height / 2, 0};
  if (_background) _background->GetObject().transform.localScale = {_rect.width, _rect.height, 1};
  if (_text) _text->fontSize = 3 * _rect.height;
  // Width is used for both axes, which keeps the icon's scale even on keys of any shape.
  if (_icon) _icon->GetObject().transform.localScale = {0.6f * _rect.width, 0.6f * _rect.width, 0};
  // A new layout (the window changed size) moves the glyph with the key.
  if (_pixels && !_pixels->pixels.empty()) _pixels->PositionPixels();
}

// Bringing the point into the key's own space accounts for the keyboard's slide and the key's
// current scale. Edges count as inside.
bool KeyboardKey::ContainsWorldSpacePosition(Platform::Vec3 worldSpacePosition) const {
  const Platform::Vec3 local = GetObject().WorldMatrix().Inverse().Apply(worldSpacePosition);
  const float hw = _rect.width / 2, hh = _rect.height / 2;
  return local.x >= -hw && local.x <= hw && local.y >= -hh && local.y <= hh;
}

// Relative to the key's centre, the same box as the hit test: a 4 by 6 key gives {-2, -3, 4, 6}.
Platform::Rect KeyboardKey::LocalTapRect() const {
  return {-_rect.width / 2, -_rect.height / 2, _rect.width, _rect.height};
}

// False too when the scene has no click controller.
bool KeyboardKey::TakesTapsNow() const {
  const auto* clicks = GetObject().GetScene().FindComponent<Game::ClickController>("ClickController");
  return clicks && clicks->IsActiveAndEnabled() && clicks->AcceptsInput();
}

void KeyboardKey::StartClickAnimation() { Game::Utils::ScalePop(GetObject(), 0.9f, _clickAnimation); }

}  // namespace Game::Keyboard
