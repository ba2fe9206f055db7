#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Scripts/Game/Level/LevelPackId.h"
#include "Scripts/Game/Level/LevelPackType.h"
#include "Scripts/Game/Level/RevealMode.h"

namespace Game::Level {

// One row of the built-in pack catalogue. Rows are created once and handed
// out as const references for the life of the process.
struct LevelPackData {
  LevelPackData(LevelPackType type, std::string label, std::string id, std::string fileName,
                ::Game::Level::RevealMode revealMode, int32_t letters, int32_t attempts, int32_t levels);

  LevelPackType Type;
  std::string Label;
  // Persistent: names the pack in the results file, saved games and events.
  std::string Id;
  std::string FileName;
  ::Game::Level::RevealMode RevealMode;
  int32_t Letters;
  int32_t Attempts;
  int32_t Levels;

  using Catalogue = std::map<LevelPackId, LevelPackData>;

  // Throws std::runtime_error "<pack> Not implemented" for a value without a row.
  static const LevelPackData& GetData(LevelPackId levelPackId);
  // Exact, case-sensitive match on Id; throws std::runtime_error when no row matches.
  static LevelPackId GetLevelPackIdForId(const std::string& id);
  // Iterates in ascending LevelPackId order.
  static const Catalogue& GetAll();
};

}  // namespace Game::Level
