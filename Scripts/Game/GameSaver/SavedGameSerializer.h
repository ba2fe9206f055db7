#pragma once

#include <string>
#include <string_view>

#include "Scripts/Game/GameSaver/SavedGame.h"

namespace Game::GameSaver {

// The saved game as one line of JSON: {"level":12,"words":["CRANE","SLATE"]}.
class SavedGameSerializer {
 public:
  SavedGameSerializer() = delete;

  static std::string Serialize(const SavedGame& savedGame);
  // Throws std::runtime_error when the text is not such an object. A missing
  // "level" reads as level 0, which no level has.
  static SavedGame Deserialize(std::string_view json);
};

}  // namespace Game::GameSaver
