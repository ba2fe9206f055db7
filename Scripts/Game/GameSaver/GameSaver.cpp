#include "Scripts/Game/GameSaver/GameSaver.h"

#include <algorithm>
#include <memory>

#include "Platform/Io/DataFolder.h"
#include "Platform/Io/FileWriter.h"
#include "Scripts/Game/Board/Board.h"
#include "Scripts/Game/GameSaver/SavedGameSerializer.h"
#include "Scripts/Game/Level/LevelLoader.h"
#include "Scripts/Game/Level/LevelPackMethods.h"
#include "Scripts/Game/Utils/Text.h"

namespace Game::GameSaver {

using Game::Level::LevelPackId;
using Game::Level::LevelPackMethods;
using Platform::Io::DataFolder;

namespace {
// Older versions kept the five-letter daily game under this identifier.
constexpr std::string_view kLegacyDailyId = "daily";

std::optional<SavedGame> Parse(const std::string& name) {
  const std::optional<std::string> text = DataFolder::ReadJsonText(name);
  if (!text) return std::nullopt;
  try {
    return SavedGameSerializer::Deserialize(*text);
  } catch (const std::exception&) { return std::nullopt; }
}

std::string ReadName(LevelPackId levelPackId) {
  std::string name = GameSaver::FileName(Game::Utils::ToLower(LevelPackMethods::GetId(levelPackId)));
  if (!DataFolder::Exists(name) && LevelPackMethods::GetId(levelPackId) == "daily5") {
    name = GameSaver::FileName(kLegacyDailyId);
  }
  return name;
}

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
  const std::string name = FileName(Game::Utils::ToLower(LevelPackMethods::GetId(levelPackId)));
  // The file is small, and whatever put damage there since the level
  // started, the damage is kept rather than replaced.
  bool movable = true;
  ReadOrKeepAside(name, levelPackId, &movable);
  if (!movable) {
    DataFolder::NoteFailedWrite(name, "a damaged saved game could not be moved aside");
    return false;
  }
  // The file writer tells the outcome when the file is on the disk: at once
  // when it is not running, later (and unasked) when it is.
  const auto written = std::make_shared<bool>(false);
  Platform::Io::FileWriter::Write(name, SavedGameSerializer::Serialize(savedGame),
                                  [written](bool ok) { *written = ok; });
  return *written;
}

std::optional<SavedGame> GameSaver::Read(LevelPackId levelPackId) { return Parse(ReadName(levelPackId)); }

std::optional<SavedGame> GameSaver::ReadOrKeepAside(const std::string& name, LevelPackId levelPackId,
                                                    bool* movable) {
  *movable = true;
  if (!DataFolder::Exists(name)) return std::nullopt;
  std::optional<SavedGame> savedGame = Parse(name);
  // Words that cannot lie on the board were not written by this game; the
  // next save would replace them, so they are kept like any damage.
  if (savedGame && !Fits(*savedGame, levelPackId)) savedGame.reset();
  if (!savedGame) *movable = DataFolder::KeepAside(name).has_value();
  return savedGame;
}

bool GameSaver::Fits(const SavedGame& savedGame, LevelPackId levelPackId) {
  const auto rows = static_cast<size_t>(LevelPackMethods::GetAttempts(levelPackId));
  const auto columns = static_cast<size_t>(LevelPackMethods::GetLetters(levelPackId));
  if (savedGame.Words.size() > rows) return false;
  return std::all_of(savedGame.Words.begin(), savedGame.Words.end(), [columns](const std::string& word) {
    return word.size() == columns &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  });
}

std::optional<Game::Results::Result> GameSaver::EndedGame(LevelPackId levelPackId) {
  using Game::Results::Result;
  using Game::Results::ResultState;
  const std::optional<SavedGame> savedGame = Read(levelPackId);
  if (!savedGame || savedGame->Words.empty() || !Fits(*savedGame, levelPackId)) return std::nullopt;
  std::string solution;
  try {
    solution = Game::Level::LevelLoader::Load(levelPackId, savedGame->Level).Solution;
  } catch (const std::exception&) { return std::nullopt; }
  // Counted as the replay counts them (Board::LoadSavedGame): every word
  // of the file is a try.
  const auto tries = static_cast<int32_t>(savedGame->Words.size());
  if (std::find(savedGame->Words.begin(), savedGame->Words.end(), solution) != savedGame->Words.end()) {
    return Result(levelPackId, savedGame->Level, ResultState::Finished, tries);
  }
  if (tries == LevelPackMethods::GetAttempts(levelPackId)) {
    return Result(levelPackId, savedGame->Level, ResultState::Lost, tries);
  }
  return std::nullopt;
}

bool GameSaver::LoadGame(LevelPackId levelPackId, int levelNumber) {
  bool movable = true;
  const std::optional<SavedGame> savedGame = ReadOrKeepAside(ReadName(levelPackId), levelPackId, &movable);
  if (!savedGame || savedGame->Level != levelNumber) return false;
  board->LoadSavedGame(*savedGame);
  return true;
}

void GameSaver::RequireReferences(Platform::RequiredReferences& required) const {
  required.Require("board", board);
}

}  // namespace Game::GameSaver
