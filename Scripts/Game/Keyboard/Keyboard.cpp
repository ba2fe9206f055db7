/*
 * Builds the on-screen keys from a template and finds them again by position or letter. Awake
 * creates the rows, and each key is held both in its row and in one flat list, which the searches
 * walk in order. Keys get their places only in ShowAndPosition, so that has to run before
 * positions are tested. The two slides move the whole object, carrying the keys along as its
 * children.
 */
#include "Scripts/Game/Keyboard/Keyboard.h"

#include <stdexcept>

#include "Platform/Core/Tween.h"
#include "Scripts/Game/Keyboard/KeyboardKey.h"
#include "Scripts/Game/ScreenPositioner.h"

namespace Game::Keyboard {

Keyboard* Keyboard::Get() { return Platform::Object::FindComponent<Keyboard>("Keyboard"); }

void Keyboard::Awake() {
  _screenPositioner = Game::ScreenPositioner::Get();
  // Both slides measure from this stored place, so repeating them does not make the keyboard
  // drift.
  _initialPosition = GetObject().transform.localPosition;
  columnCount = 10;
  rowCount = 3;
  AddRow({"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P"});
  AddRow({"A", "S", "D", "F", "G", "H", "J", "K", "L"});
  AddRow({"ENT", "Z", "X", "C", "V", "B", "N", "M", "DEL"});
}

void Keyboard::AddRow(const std::vector<std::string>& keys) {
  if (!keyTemplate) throw std::logic_error("Keyboard without a key template");
  std::vector<KeyboardKey*> row;
  for (const std::string& value : keys) {
    Platform::Object& copy = Platform::Object::Instantiate(*keyTemplate, &GetObject());
    copy.SetName("Key" + value);  // one word, so that a script can press it
    copy.SetActive(true);
    KeyboardKey* key = copy.GetComponent<KeyboardKey>();
    key->widthRatio = value.size() > 1 ? 1.5f : 1.0f;
    key->key = value;
    // Taken before the push, so it equals the key's index in the flat list, counted across rows: Q
    // is 0, A is 10, ENT is 19 and DEL is 27.
    key->keyIdx = static_cast<int>(_keys.size());
    row.push_back(key);
    _keys.push_back(key);
  }
  _rows.push_back(std::move(row));
}

KeyboardKey* Keyboard::GetKeyAtWorldPosition(Platform::Vec3 position) const {
  for (KeyboardKey* key : _keys) {
    if (key->ContainsWorldSpacePosition(position)) return key;
  }
  return nullptr;
}

// The comparison is exact: "Q" finds a key, "q" gives null, and "ENT" and "DEL" are found like
// letters.
KeyboardKey* Keyboard::GetKeyForLetter(const std::string& letter) const {
  for (KeyboardKey* key : _keys) {
    if (key->key == letter) return key;
  }
  return nullptr;
}

void Keyboard::ShowAndPosition() {
  GetObject().SetActive(true);
  for (KeyboardKey* key : _keys) key->Position();
}

void Keyboard::SlideFromRight() {
  Platform::Object& self = GetObject();
  const float width = _screenPositioner->worldWidth;
  // Jumps one world width to the right first, so the tween has that distance to travel back.
  self.transform.localPosition = {_initialPosition.x + width, _initialPosition.y, _initialPosition.z};
  Platform::Tweens::LocalMoveX(self, _initialPosition.x, 0.5).SetEase(Platform::Ease::InOutSine);
}

void Keyboard::SlideToRight() {
  Platform::Object& self = GetObject();
  Platform::Tweens::LocalMoveX(self, _initialPosition.x + _screenPositioner->worldWidth, 0.5)
      .SetEase(Platform::Ease::InOutSine);
}

void Keyboard::RequireReferences(Platform::RequiredReferences& required) const {
  required.Require("keyTemplate", keyTemplate);
}

}  // namespace Game::Keyboard
