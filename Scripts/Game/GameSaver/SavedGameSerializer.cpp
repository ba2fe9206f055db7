/*
 * Converts a game in progress to a single line of JSON and back again. Reading checks the type of
 * each member it knows before using it and throws when one does not fit, so the caller never gets
 * a half-filled game.
 */
#include "Scripts/Game/GameSaver/SavedGameSerializer.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Game::GameSaver {

std::string SavedGameSerializer::Serialize(const SavedGame& savedGame) {
  // Written by hand so the member order is fixed whatever the library does.
  nlohmann::json words = savedGame.Words;
  // dump() supplies the brackets, quotes and escapes of the word list, and throws if a word is not
  // valid UTF-8.
  return "{\"level\":" + std::to_string(savedGame.Level) + ",\"words\":" + words.dump() + "}";
}

SavedGame SavedGameSerializer::Deserialize(std::string_view json) {
  // With these arguments bad syntax gives a discarded value instead of the library's own
  // exception, so the next line reports it as a runtime_error.
  const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
  if (root.is_discarded() || !root.is_object()) throw std::runtime_error("Saved game is not a JSON object");
  SavedGame savedGame;
  if (const auto level = root.find("level"); level != root.end()) {
    if (!level->is_number_integer()) throw std::runtime_error("Saved game level is not a whole number");
    const auto value = level->get<int64_t>();
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
      throw std::runtime_error("Saved game level is out of range");
    }
    savedGame.Level = static_cast<int32_t>(value);
  }
  if (const auto words = root.find("words"); words != root.end()) {
    if (!words->is_array()) throw std::runtime_error("Saved game words are not a list");
    for (const auto& word : *words) {
      if (!word.is_string()) throw std::runtime_error("Saved game word is not a text");
      savedGame.Words.push_back(word.get<std::string>());
    }
  }
  return savedGame;
}

}  // namespace Game::GameSaver
