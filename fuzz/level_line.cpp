// A level file of any pack, as shipped content: the decoder must refuse a bad
// line with an exception, never crash or run away. The first byte picks the
// pack and the level.
#include <stdexcept>

#include "FuzzInput.h"
#include "Scripts/Game/Level/LevelLoader.h"

using namespace Game::Level;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const auto pack = static_cast<LevelPackId>(data[0] % 13);
  const int level = data[1] % 8 - 1;
  try {
    const LevelData decoded = LevelLoader::Decode(pack, AsText(data + 2, size - 2), level);
    if (decoded.Solution.empty()) return 0;
  } catch (const std::exception&) {}
  return 0;
}
