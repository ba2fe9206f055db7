#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Math.h"

namespace Game::Board {
class Board;
}
namespace Game::Keyboard {
class Keyboard;
class KeyboardKey;
}  // namespace Game::Keyboard

namespace Engine {
class AudioController;
class GameEngine;
}  // namespace Engine
namespace Engine::Dialog {
class DialogBackdrop;
}
namespace StatsClient {
class StatsSender;
}

namespace Game {

class GameController;

// Turns taps on the on-screen keyboard and physical key presses into the
// board's letter, delete and enter actions.
class ClickController : public Platform::Component {
 public:
  // Set when the scene is assembled.
  GameController* gameController = nullptr;
  // Active while a dialog is open; input waits until it is gone.
  Engine::Dialog::DialogBackdrop* dialogBackdrop = nullptr;
  Game::Board::Board* board = nullptr;
  Game::Keyboard::Keyboard* keyboard = nullptr;

  // Taps and keys reach the board now.
  bool AcceptsInput() const { return !InputBlocked(); }

 protected:
  void Awake() override;
  void RequireReferences(Platform::RequiredReferences& required) const override;
  void Update() override;

 private:
  bool InputBlocked() const;
  void Click();
  void KeyClick();
  Game::Keyboard::KeyboardKey* GetTouchedKey() const;
  Platform::Vec3 GetMouseWorldPoint() const;

  Engine::GameEngine* _gameEngine = nullptr;
  Engine::AudioController* _audioController = nullptr;
  StatsClient::StatsSender* _statsSender = nullptr;
};

}  // namespace Game
