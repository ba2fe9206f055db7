#pragma once

#include <string>
#include <string_view>

#include "Scripts/Game/Level/LevelData.h"
#include "Scripts/Game/Level/LevelPackId.h"
#include "Scripts/Game/Level/RevealDirection.h"

namespace Game::Level {

// Reads puzzles from the level files: one line per level, "WORD" or
// "WORD#dirs" with one direction letter (t, b, l, r) per column.
// Shipped data is trusted to be well-formed; every fault throws
// std::runtime_error rather than producing a puzzle that cannot be played.
class LevelLoader {
 public:
  LevelLoader() = delete;

  // Level levelNumber (1-based) of the pack, read from its file.
  static LevelData Load(LevelPackId levelPackId, int levelNumber);
  // The pack's level file, read anew on every call: games are started rarely
  // and the daily files are too big to keep around for nothing.
  static std::string LoadAsset(LevelPackId levelPackId);
  static LevelData Decode(LevelPackId levelPackId, std::string_view text, int levelNumber);
  static RevealDirection TranslateDirection(char direction);
};

}  // namespace Game::Level
