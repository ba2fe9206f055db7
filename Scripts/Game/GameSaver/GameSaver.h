#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Core/Component.h"
#include "Scripts/Game/GameSaver/SavedGame.h"
#include "Scripts/Game/Level/LevelPackId.h"
#include "Scripts/Game/Results/Result.h"

namespace Game::Board {
class Board;
}

namespace Game::GameSaver {

// Keeps the game in progress of every pack in "gamesave-<pack id>.json" in
// the data folder, written after every checked guess and replayed when the
// level is opened again. A file that cannot be read, or whose words cannot
// lie on the pack's board, is kept aside (DataFolder::KeepAside) before
// anything replaces it, and the level then starts on an empty board.
//
// The guess that ends a game is saved before its result is recorded, so a
// run that ends between the two writes leaves the whole game in the saved
// game, from which EndedGame tells its result again.
class GameSaver : public Platform::Component {
 public:
  // Set when the scene is assembled.
  Game::Board::Board* board = nullptr;

  // Writes the board's words; a failed write leaves the earlier file and
  // lets the game go on (the next save writes every word again). A damaged
  // file that cannot be moved aside is not overwritten: the save fails.
  // True once the file is written; false also while the file writer still
  // has it.
  bool Save(Game::Level::LevelPackId levelPackId, int levelNumber);
  // Replays the pack's saved game when it belongs to this level and fits the
  // board; otherwise leaves the board as it is and returns false.
  bool LoadGame(Game::Level::LevelPackId levelPackId, int levelNumber);

  static std::filesystem::path GetFilePath(Game::Level::LevelPackId levelPackId);
  static std::filesystem::path GetFilePath(std::string_view id);
  static std::string FileName(std::string_view id);

  // The saved game of a pack, if its file exists and parses; changes nothing.
  static std::optional<SavedGame> Read(Game::Level::LevelPackId levelPackId);
  // Whether the words can lie on the pack's board: no more than its rows,
  // each as long as its words and in capitals A to Z.
  static bool Fits(const SavedGame& savedGame, Game::Level::LevelPackId levelPackId);
  // The result of the game in the pack's saved game when that game was won
  // or lost (a word of it is the solution, or it fills every row); nullopt
  // for a game still open, a damaged file or a level that cannot be loaded.
  // Changes nothing.
  static std::optional<Game::Results::Result> EndedGame(Game::Level::LevelPackId levelPackId);

  void RequireReferences(Platform::RequiredReferences& required) const override;

 private:
  // The file's saved game; nullopt when there is none or it is damaged (or
  // does not fit the pack's board), and then the file has been kept aside.
  // *movable is false when it is damaged and could not be moved.
  static std::optional<SavedGame> ReadOrKeepAside(const std::string& name,
                                                  Game::Level::LevelPackId levelPackId, bool* movable);
};

}  // namespace Game::GameSaver
