/*
 * Keeps the fixed table of level packs and finds a row by enum value or by text id. The table is
 * built on the first call to GetAll, and both lookups go through it. Callers get const references
 * into a static table, so these stay valid while the program runs and nobody changes a row through
 * them.
 */
#include "Scripts/Game/Level/LevelPackData.h"

#include <stdexcept>
#include <utility>

namespace Game::Level {

// The rows in BuildCatalogue fill these parameters by position. The last three are all int32_t, so
// letters, attempts and levels put in the wrong order would still compile.
LevelPackData::LevelPackData(LevelPackType type, std::string label, std::string id, std::string fileName,
                             ::Game::Level::RevealMode revealMode, int32_t letters, int32_t attempts,
                             int32_t levels)
    : Type(type),
      Label(std::move(label)),
      Id(std::move(id)),
      FileName(std::move(fileName)),
      RevealMode(revealMode),
      Letters(letters),
      Attempts(attempts),
      Levels(levels) {}

namespace {

LevelPackData::Catalogue BuildCatalogue() {
  using Id = LevelPackId;
  using Type = LevelPackType;
  using Mode = RevealMode;
  LevelPackData::Catalogue all;
  const auto add = [&all](Id id, LevelPackData row) { all.emplace(id, std::move(row)); };
  add(Id::Practice, {Type::Practice, "Practice", "practice", "Practice", Mode::Normal, 5, 5, 5});
  add(Id::Normal1, {Type::Levels, "Normal 1", "normal1", "Normal1", Mode::Normal, 5, 5, 50});
  add(Id::Normal2, {Type::Levels, "Normal 2", "normal2", "Normal2", Mode::Normal, 5, 5, 50});
  add(Id::Normal3, {Type::Levels, "Normal 3", "normal3", "Normal3", Mode::Normal, 5, 5, 50});
  // The Hard packs differ from the Normal ones in attempts, 4 instead of 5; letters, levels and
  // reveal mode are the same.
  add(Id::Hard1, {Type::Levels, "Hard 1", "hard1", "Hard1", Mode::Normal, 5, 4, 50});
  add(Id::Hard2, {Type::Levels, "Hard 2", "hard2", "Hard2", Mode::Normal, 5, 4, 50});
  add(Id::Hard3, {Type::Levels, "Hard 3", "hard3", "Hard3", Mode::Normal, 5, 4, 50});
  add(Id::Daily5, {Type::Daily, "5 Letters", "daily5", "Daily5", Mode::Normal, 5, 5, 1400});
  add(Id::Daily5Plus, {Type::Daily, "5 Letters Plus", "daily5-plus", "Daily5-Plus", Mode::Plus, 5, 5, 1400});
  add(Id::Daily5Pro, {Type::Daily, "5 Letters Pro", "daily5-pro", "Daily5-Pro", Mode::Pro, 5, 4, 1400});
  add(Id::Daily6, {Type::Daily, "6 Letters", "daily6", "Daily6", Mode::Normal, 6, 5, 1400});
  add(Id::Daily6Plus, {Type::Daily, "6 Letters Plus", "daily6-plus", "Daily6-Plus", Mode::Plus, 6, 5, 1400});
  // Read from the end: 1400 levels, 4 attempts, 6 letters. Both Pro packs allow one attempt fewer
  // than their Plus counterparts.
  add(Id::Daily6Pro, {Type::Daily, "6 Letters Pro", "daily6-pro", "Daily6-Pro", Mode::Pro, 6, 4, 1400});
  return all;
}

}  // namespace

const LevelPackData::Catalogue& LevelPackData::GetAll() {
  // A local static is initialised once, on first use, even when several threads arrive together.
  static const Catalogue all = BuildCatalogue();
  return all;
}

const LevelPackData& LevelPackData::GetData(LevelPackId levelPackId) {
  const auto& all = GetAll();
  const auto found = all.find(levelPackId);
  // Reached when an enum value has no row in BuildCatalogue, so a new pack needs one there.
  if (found == all.end()) throw std::runtime_error(ToString(levelPackId) + " Not implemented");
  return found->second;
}

// Compares the Id exactly, not the label or file name: "daily5-plus" gives Daily5Plus, while
// "Daily5-Plus" throws. Ids must therefore stay unique, as the first match wins.
LevelPackId LevelPackData::GetLevelPackIdForId(const std::string& id) {
  for (const auto& [levelPackId, row] : GetAll()) {
    if (row.Id == id) return levelPackId;
  }
  throw std::runtime_error("No level pack with id \"" + id + "\"");
}

}  // namespace Game::Level
