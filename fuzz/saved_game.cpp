// A saved game from the data folder: read, written back and read again.
#include <stdexcept>

#include "FuzzInput.h"
#include "Scripts/Game/GameSaver/SavedGameSerializer.h"

using Game::GameSaver::SavedGameSerializer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Game::GameSaver::SavedGame game;
  try {
    game = SavedGameSerializer::Deserialize(AsText(data, size));
  } catch (const std::exception&) { return 0; }
  const auto again = SavedGameSerializer::Deserialize(SavedGameSerializer::Serialize(game));
  if (again.Level != game.Level || again.Words != game.Words) __builtin_trap();
  return 0;
}
