#pragma once

#include "Platform/Core/Component.h"

namespace Game::GameSaver {

// Records at start the result of a daily game that ended (won or lost) in
// a run stopped between the save of its last guess and the record of its
// result. Only the saved game knows that game then, and the first guess of
// a later day's puzzle replaces it, so this cannot wait until the level is
// opened again, as it can for a numbered pack, whose next level is always
// the one not yet recorded. Sits beside the results store on the start-up
// scene, after it, so the store has loaded its file.
class DailyGameRecovery : public Platform::Component {
 protected:
  void Awake() override;
};

}  // namespace Game::GameSaver
