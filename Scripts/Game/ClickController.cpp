#include "Scripts/Game/ClickController.h"

#include <string>

#include "Platform/Core/Runtime.h"
#include "Platform/Render/Camera.h"
#include "Scripts/Engine/AudioController.h"
#include "Scripts/Engine/Dialog/DialogBackdrop.h"
#include "Scripts/Engine/GameEngine.h"
#include "Scripts/Game/Board/Board.h"
#include "Scripts/Game/GameController.h"
#include "Scripts/Game/Keyboard/Keyboard.h"
#include "Scripts/Game/Keyboard/KeyboardKey.h"
#include "Scripts/StatsClient/StatsSender.h"

namespace Game {

using Platform::Key;

void ClickController::Awake() {
  _gameEngine = Engine::GameEngine::Get();
  _audioController = Engine::AudioController::Get();
  _statsSender = StatsClient::StatsSender::Get();
}

bool ClickController::InputBlocked() const {
  if (!board || board->blocked) return true;
  if (_gameEngine && _gameEngine->GamePlayBlocked) return true;
  // The help may open during a check, whose end unblocks the board.
  if (gameController && gameController->HelpPanelShown()) return true;
  if (dialogBackdrop && dialogBackdrop->GetObject().ActiveInHierarchy()) return true;
  return !keyboard || !keyboard->GetObject().ActiveInHierarchy();
}

void ClickController::Update() {
  RestUntilChange();
  if (InputBlocked()) return;
  const Platform::Input& input = GetRuntime().GetInput();
  if (input.PointerDown()) Click();
  if (!input.KeysDown().empty()) KeyClick();
}

Platform::Vec3 ClickController::GetMouseWorldPoint() const {
  const Platform::Render::Camera* camera = Platform::Render::Camera::Main();
  const Platform::Vec2 screen = GetRuntime().GetInput().PointerPosition();
  return camera ? camera->ScreenToWorldPoint(screen) : Platform::Vec3{screen.x, screen.y, 0};
}

Game::Keyboard::KeyboardKey* ClickController::GetTouchedKey() const {
  return keyboard->GetKeyAtWorldPosition(GetMouseWorldPoint());
}

void ClickController::Click() {
  // Any touch counts as the player's activity, a key under it or not.
  if (_statsSender) _statsSender->Playing();
  Game::Keyboard::KeyboardKey* key = GetTouchedKey();
  if (!key) return;
  key->StartClickAnimation();
  if (_audioController) _audioController->PlayClickKey();
  if (key->key == "ENT") {
    board->EnterWord();
  } else if (key->key == "DEL") {
    board->RemoveLastLetter();
  } else {
    board->EnterLetter(key->key);
  }
}

// Letters go in in the order they went down: a fast typist gets several
// in one frame and means them in that order. Delete and enter come after
// the frame's letters, so a word typed and sent at once is checked whole.
void ClickController::KeyClick() {
  const Platform::Input& input = GetRuntime().GetInput();
  for (const Key key : input.KeysDown()) {
    const int letter = static_cast<int>(key) - static_cast<int>(Key::A);
    if (letter >= 0 && letter < 26) board->EnterLetter(std::string(1, static_cast<char>('A' + letter)));
  }
  if (input.KeyDown(Key::Backspace)) board->RemoveLastLetter();
  if (input.KeyDown(Key::Return) && !gameController->FocusTakesReturn()) board->EnterWord();
}

void ClickController::RequireReferences(Platform::RequiredReferences& required) const {
  required.Require("gameController", gameController);
  required.Require("board", board);
  required.Require("keyboard", keyboard);
}

}  // namespace Game
