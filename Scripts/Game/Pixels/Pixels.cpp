/*
 * Builds a letter from copies of a template pixel, one for each lit pixel of its glyph, and lays
 * them out for a board cell or a key. SetLetter creates before it positions, because the layout
 * reads the column and line stored in each copy. New pixels are added to the list without clearing
 * it, so a letter to be replaced must first be taken away with RemoveLetter.
 */
#include "Scripts/Game/Pixels/Pixels.h"

#include <stdexcept>
#include <string>

#include "Scripts/Game/PixelFont/PixelFont.h"
#include "Scripts/Game/ScreenPositioner.h"

namespace Game::Pixels {

void Pixels::Awake() {
  _pixelFont = Game::PixelFont::PixelFont::Get(GetObject());
  _screenPositioner = Game::ScreenPositioner::Get();
}

void Pixels::SetLetter(const std::string& newLetter) {
  letter = newLetter;
  CreatePixels();
  PositionPixels();
}

void Pixels::CreatePixels() {
  if (!pixelTemplate) throw std::logic_error("Pixels without a pixel template");
  // A copy just made from a template sets its letter before it wakes.
  if (!_pixelFont) _pixelFont = Game::PixelFont::PixelFont::Get(GetObject());
  if (!_pixelFont) throw std::logic_error("Pixels: no PixelFont object is loaded");
  for (const auto& position : _pixelFont->GetPixelsPositions(letter)) {
    Platform::Object& copy = Platform::Object::Instantiate(*pixelTemplate, &GetObject());
    // By its column and line in the glyph, so that a tree tells the pixels apart.
    copy.SetName("Pixel" + std::to_string(position.x) + "x" + std::to_string(position.y));
    copy.SetActive(true);
    Pixel* pixel = copy.GetComponent<Pixel>();
    pixel->x = position.x;
    pixel->y = position.y;
    pixel->SetStatus(PixelStatus::Normal);
    pixels.push_back(pixel);
  }
}

void Pixels::PositionPixels() {
  if (!_screenPositioner) _screenPositioner = Game::ScreenPositioner::Get();
  const ScreenPositioner& sp = *_screenPositioner;
  const bool cell = target == Target::Cell;
  const float s = cell ? sp.cellPixelSize : sp.keyboardPixelSize;
  const float g = cell ? sp.cellPixelGap : sp.keyboardPixelGap;
  const float x0 = cell ? sp.cellPixelsX : sp.keyboardPixelsX;
  const float y0 = cell ? sp.cellPixelsY : sp.keyboardPixelsY;
  for (Pixel* pixel : pixels) {
    const Platform::Vec2 at{x0 + s / 2 + (g + s) * static_cast<float>(pixel->x),
                            y0 + s / 2 + (g + s) * static_cast<float>(height - 1 - pixel->y)};
    pixel->SetPositionAndSize(at, s);
  }
}

void Pixels::RemoveLetter() {
  for (Pixel* pixel : pixels) Platform::Object::Destroy(pixel->GetObject());
  // Cleared so that no pointer to a destroyed pixel stays in the list.
  pixels.clear();
}

void Pixels::RequireReferences(Platform::RequiredReferences& required) const {
  required.Require("pixelTemplate", pixelTemplate);
}

}  // namespace Game::Pixels
