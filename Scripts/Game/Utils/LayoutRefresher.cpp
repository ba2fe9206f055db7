/*
 * Watches the screen's size and safe area and repeats the layout when either changes. Start
 * records the first values, so an unchanged screen causes no layout in the first Update.
 */
#include "Scripts/Game/Utils/LayoutRefresher.h"

#include "Platform/Core/Runtime.h"
#include "Scripts/Engine/ScreenSafeArea.h"
#include "Scripts/Game/Board/Board.h"
#include "Scripts/Game/Keyboard/Keyboard.h"
#include "Scripts/Game/Keyboard/KeyboardKey.h"
#include "Scripts/Game/ScreenPositioner.h"

namespace Game::Utils {

void LayoutRefresher::Start() {
  const Platform::Screen& screen = GetRuntime().GetScreen();
  _width = screen.width;
  _height = screen.height;
  _safeArea = screen.safeArea;
}

void LayoutRefresher::Update() {
  RestUntilChange();
  const Platform::Screen& screen = GetRuntime().GetScreen();
  if (screen.width == _width && screen.height == _height && screen.safeArea == _safeArea) return;
  // Stored before the check for a minimised window, so that coming back from size 0 counts as a
  // change and is laid out.
  _width = screen.width;
  _height = screen.height;
  _safeArea = screen.safeArea;
  if (_width <= 0 || _height <= 0) return;  // minimised: nothing to lay out
  if (Engine::ScreenSafeArea* safeArea = Engine::ScreenSafeArea::Get(GetObject())) safeArea->Recompute();
  screenPositioner->Position();
  for (Game::Keyboard::KeyboardKey* key : keyboard->GetKeys()) key->Position();
  board->Reposition();
}

// Update uses these three without null checks, so they are declared as required here.
void LayoutRefresher::RequireReferences(Platform::RequiredReferences& required) const {
  required.Require("screenPositioner", screenPositioner);
  required.Require("board", board);
  required.Require("keyboard", keyboard);
}

}  // namespace Game::Utils
