#pragma once

#include <string>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Math.h"

namespace Game {
class ScreenPositioner;
}

namespace Game::Keyboard {

class KeyboardKey;

// The on-screen keyboard: three QWERTY rows of pixel-glyph keys with enter
// and delete. It carries no feedback; all of that is on the board.
class Keyboard : public Platform::Component {
 public:
  int columnCount = 0;
  int rowCount = 0;
  // The inactive object every key is copied from; set when the scene is
  // assembled.
  const Platform::Object* keyTemplate = nullptr;

  static Keyboard* Get();

  KeyboardKey* GetKeyAtWorldPosition(Platform::Vec3 position) const;
  const std::vector<std::vector<KeyboardKey*>>& GetRows() const { return _rows; }
  const std::vector<KeyboardKey*>& GetKeys() const { return _keys; }
  KeyboardKey* GetKeyForLetter(const std::string& letter) const;
  void ShowAndPosition();
  void SlideFromRight();
  void SlideToRight();

 protected:
  void RequireReferences(Platform::RequiredReferences& required) const override;
  void Awake() override;

 private:
  void AddRow(const std::vector<std::string>& keys);

  Game::ScreenPositioner* _screenPositioner = nullptr;
  std::vector<std::vector<KeyboardKey*>> _rows;
  std::vector<KeyboardKey*> _keys;
  Platform::Vec3 _initialPosition;
};

}  // namespace Game::Keyboard
