#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Core/Component.h"
#include "Scripts/Game/Pixels/Pixel.h"

namespace Game::PixelFont {
class PixelFont;
}
namespace Game {
class ScreenPositioner;
}

namespace Game::Pixels {

// A letter drawn as its glyph of square pixels, in a board cell or on a key.
class Pixels : public Platform::Cloneable<Pixels> {
 public:
  enum class Target : int32_t { Cell = 0, Key = 1 };

  Target target = Target::Cell;
  std::string letter;
  int32_t width = 5;
  int32_t height = 7;
  std::vector<Pixel*> pixels;
  // The inactive object every pixel is copied from.
  const Platform::Object* pixelTemplate = nullptr;

  void SetLetter(const std::string& newLetter);
  void CreatePixels();
  void PositionPixels();
  void RemoveLetter();

 protected:
  void RequireReferences(Platform::RequiredReferences& required) const override;
  void Awake() override;

 private:
  const Game::PixelFont::PixelFont* _pixelFont = nullptr;
  Game::ScreenPositioner* _screenPositioner = nullptr;
};

}  // namespace Game::Pixels
