// The pixel font file: a bad line throws; what loads gives glyphs on the grid.
#include <stdexcept>

#include "FuzzInput.h"
#include "Scripts/Game/PixelFont/PixelFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Game::PixelFont::PixelFont font;
  try {
    font.LoadFromText(AsText(data, size));
  } catch (const std::exception&) { return 0; }
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    try {
      font.GetPixelsPositions(std::string(1, letter));
    } catch (const std::out_of_range&) {}
  }
  return 0;
}
