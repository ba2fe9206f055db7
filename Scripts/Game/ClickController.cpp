#include "Scripts/Game/ClickController.h"

#include <string>

#include "Platform/Core/Runtime.h"
#include "Platform/Render/Camera.h"
#include "Scripts/Engine/GameEngine.h"
#include "Scripts/Game/Board/Board.h"
#include "Scripts/Game/Keyboard/Keyboard.h"
#include "Scripts/Game/Keyboard/KeyboardKey.h"

namespace Game {

using Platform::Key;

bool ClickController::InputBlocked() const {
  if (!board || board->blocked) return true;
  if (dialogBackdrop && dialogBackdrop->ActiveInHierarchy()) return true;
  if (const Engine::GameEngine* engine = Engine::GameEngine::Get(); engine && engine->GamePlayBlocked)
    return true;
  return !keyboard || !keyboard->GetObject().ActiveInHierarchy();
}

void ClickController::Update() {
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
  Game::Keyboard::KeyboardKey* key = GetTouchedKey();
  if (!key) return;
  key->StartClickAnimation();
  if (key->key == "ENT") {
    board->EnterWord();
  } else if (key->key == "DEL") {
    board->RemoveLastLetter();
  } else {
    board->EnterLetter(key->key);
  }
}

void ClickController::KeyClick() {
  const Platform::Input& input = GetRuntime().GetInput();
  for (char c = 'A'; c <= 'Z'; ++c) {
    if (input.KeyDown(*Platform::LetterKey(c))) board->EnterLetter(std::string(1, c));
  }
  if (input.KeyDown(Key::Backspace)) board->RemoveLastLetter();
  if (input.KeyDown(Key::Return)) board->EnterWord();
}

}  // namespace Game
