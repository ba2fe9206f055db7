#pragma once

#include "Platform/Core/Component.h"

namespace Engine {

// The application root, on the start-up scene's object "GameEngine": flags
// that both scenes read for the whole run.
class GameEngine : public Platform::Component {
 public:
  // Set from the moment a dialog is shown until it has finished closing,
  // and while an advert is on screen; the game's input waits meanwhile.
  bool GamePlayBlocked = false;
  // A help panel was shown in this run; never stored.
  bool shownHelp = false;

  static GameEngine* Get();
};

}  // namespace Engine
