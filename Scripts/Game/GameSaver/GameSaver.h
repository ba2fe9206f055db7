#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Core/Component.h"
#include "Scripts/Game/GameSaver/SavedGame.h"
#include "Scripts/Game/Level/LevelPackId.h"

namespace Game::Board {
class Board;
}

namespace Game::GameSaver {

// Keeps the game in progress of every pack in "gamesave-<pack id>.json" in
// the data folder, written after every checked guess and replayed when the
// level is opened again.
class GameSaver : public Platform::Component {
 public:
  // Set when the scene is assembled.
  Game::Board::Board* board = nullptr;

  // Writes the board's words; a failed write leaves the earlier file and
  // lets the game go on.
  bool Save(Game::Level::LevelPackId levelPackId, int levelNumber);
  // Replays the pack's saved game when it belongs to this level and fits the
  // board; otherwise leaves the board as it is and returns false.
  bool LoadGame(Game::Level::LevelPackId levelPackId, int levelNumber);

  static std::filesystem::path GetFilePath(Game::Level::LevelPackId levelPackId);
  static std::filesystem::path GetFilePath(std::string_view id);
  static std::string FileName(std::string_view id);

  // The saved game of a pack, if its file exists and parses.
  static std::optional<SavedGame> Read(Game::Level::LevelPackId levelPackId);

  void RequireReferences(Platform::RequiredReferences& required) const override;

 private:
  bool Fits(const SavedGame& savedGame) const;
};

}  // namespace Game::GameSaver
