// A whole level file as a pack would read it. Every line must either decode
// to a puzzle the board can play or be refused with an exception, and the
// level numbers a player reaches (the first ones, the last of the pack, the
// daily packs' levels past the end of their files) find their lines. The
// first byte picks the pack.
#include <stdexcept>

#include "FuzzInput.h"
#include "Scripts/Game/Level/LevelLoader.h"
#include "Scripts/Game/Level/LevelPackMethods.h"

using namespace Game::Level;

namespace {

void DecodeOne(LevelPackId pack, std::string_view text, int level) {
  try {
    const LevelData decoded = LevelLoader::Decode(pack, text, level);
    if (decoded.LevelPackId != pack || decoded.RevealMode != LevelPackMethods::GetRevealMode(pack))
      __builtin_trap();
    // A column without a reveal direction would leave the board guessing.
    if (decoded.RevealMode != RevealMode::Normal && decoded.RevealDirections.size() < decoded.Solution.size())
      __builtin_trap();
  } catch (const std::runtime_error&) {}
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const auto pack = static_cast<LevelPackId>(data[0] % 13);
  const std::string_view text = AsText(data + 1, size - 1);
  // Each line read as the first of what follows it: every line once, in
  // time linear in the file.
  const int levels = LevelPackMethods::GetLevels(pack);
  int line = 0;
  for (size_t start = 0; start <= text.size() && line < levels; ++line) {
    DecodeOne(pack, text.substr(start), 1);
    const size_t end = text.find('\n', start);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  for (const int level : {2, 3, levels - 1, levels}) DecodeOne(pack, text, level);
  if (LevelPackMethods::IsDaily(pack)) {
    DecodeOne(pack, text, levels + 1);
    DecodeOne(pack, text, 3 * levels + 7);
  }
  return 0;
}
