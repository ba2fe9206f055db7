// A whole level file as a pack would read it: every level the player can
// reach, the daily packs' levels past the end of their files included. Each
// either decodes to a puzzle the board can play or is refused with an
// exception. The first byte picks the pack.
#include <stdexcept>

#include "FuzzInput.h"
#include "Scripts/Game/Level/LevelLoader.h"
#include "Scripts/Game/Level/LevelPackMethods.h"

using namespace Game::Level;

namespace {

// False when the file has no such line: every later level is missing too.
bool DecodeOne(LevelPackId pack, std::string_view text, int level) {
  try {
    const LevelData decoded = LevelLoader::Decode(pack, text, level);
    if (decoded.LevelPackId != pack || decoded.RevealMode != LevelPackMethods::GetRevealMode(pack))
      __builtin_trap();
    // A column without a reveal direction would leave the board guessing.
    if (decoded.RevealMode != RevealMode::Normal && decoded.RevealDirections.size() < decoded.Solution.size())
      __builtin_trap();
  } catch (const std::runtime_error& error) {
    return std::string_view(error.what()).find("does not exist") == std::string_view::npos;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const auto pack = static_cast<LevelPackId>(data[0] % 13);
  const std::string_view text = AsText(data + 1, size - 1);
  const int levels = LevelPackMethods::GetLevels(pack);
  for (int level = 1; level <= levels; ++level)
    if (!DecodeOne(pack, text, level)) break;
  if (LevelPackMethods::IsDaily(pack)) {
    DecodeOne(pack, text, levels + 1);
    DecodeOne(pack, text, 3 * levels + 7);
  }
  return 0;
}
