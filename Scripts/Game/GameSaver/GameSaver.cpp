#include "Scripts/Game/GameSaver/GameSaver.h"

#include <algorithm>

#include "Platform/Io/DataFolder.h"
#include "Scripts/Game/Board/Board.h"
#include "Scripts/Game/GameSaver/SavedGameSerializer.h"
#include "Scripts/Game/Level/LevelPackMethods.h"
#include "Scripts/Game/Utils/Text.h"

namespace Game::GameSaver {

using Game::Level::LevelPackId;
using Game::Level::LevelPackMethods;
using Platform::Io::DataFolder;

namespace {
// Older versions kept the five-letter daily game under this identifier.
constexpr std::string_view kLegacyDailyId = "daily";

}  // namespace

std::string GameSaver::FileName(std::string_view id) { return "gamesave-" + std::string(id) + ".json"; }

std::filesystem::path GameSaver::GetFilePath(std::string_view id) { return DataFolder::PathOf(FileName(id)); }

std::filesystem::path GameSaver::GetFilePath(LevelPackId levelPackId) {
  return GetFilePath(Game::Utils::ToLower(LevelPackMethods::GetId(levelPackId)));
}

bool GameSaver::Save(LevelPackId levelPackId, int levelNumber) {
  SavedGame savedGame;
  savedGame.Level = levelNumber;
  savedGame.Words = board->GetAllWords();
  return DataFolder::WriteText(FileName(Game::Utils::ToLower(LevelPackMethods::GetId(levelPackId))),
                               SavedGameSerializer::Serialize(savedGame));
}

std::optional<SavedGame> GameSaver::Read(LevelPackId levelPackId) {
  std::string name = FileName(Game::Utils::ToLower(LevelPackMethods::GetId(levelPackId)));
  if (!DataFolder::Exists(name) && LevelPackMethods::GetId(levelPackId) == "daily5") {
    name = FileName(kLegacyDailyId);
  }
  if (!DataFolder::Exists(name)) return std::nullopt;
  const std::optional<std::string> text = DataFolder::ReadText(name);
  if (!text) return std::nullopt;
  try {
    return SavedGameSerializer::Deserialize(*text);
  } catch (const std::exception&) {
    // A damaged file is left where it is: the next guess replaces it.
    return std::nullopt;
  }
}

bool GameSaver::Fits(const SavedGame& savedGame) const {
  if (static_cast<int>(savedGame.Words.size()) > board->rows) return false;
  return std::all_of(savedGame.Words.begin(), savedGame.Words.end(), [this](const std::string& word) {
    return static_cast<int>(word.size()) == board->columns &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  });
}

bool GameSaver::LoadGame(LevelPackId levelPackId, int levelNumber) {
  const std::optional<SavedGame> savedGame = Read(levelPackId);
  if (!savedGame || savedGame->Level != levelNumber || !Fits(*savedGame)) return false;
  board->LoadSavedGame(*savedGame);
  return true;
}

void GameSaver::RequireReferences(Platform::RequiredReferences& required) const {
  required.Require("board", board);
}

}  // namespace Game::GameSaver
