#pragma once

#include <string>

#include "Platform/Core/Changes.h"
#include "Platform/Render/Drawable.h"
#include "Platform/Render/TextAlignment.h"
#include "Platform/Render/TextBlock.h"

namespace Platform::Render {

// One line of text in the world, placed on its object's position. Its em
// size is fontSize / 10 world units before the object's scale, so a font
// size of 3 × h fills about a third of a key h high.
//
// It is rendered at whole pixels of the size it has on screen. While that
// size keeps changing (a scale animation) the text rendered last is scaled
// to it, so that a key's press does not render its text in every frame;
// once the size rests, or strays too far, it is rendered at its size again.
class WorldText : public Cloneable<WorldText, Drawable> {
 public:
  explicit WorldText(std::string text = "", float fontSize = 1, Color color = {});

  std::string text;
  float fontSize;
  bool bold = false;
  HorizontalAlignment horizontalAlignment = HorizontalAlignment::Center;
  VerticalAlignment verticalAlignment = VerticalAlignment::Middle;

  Color GetColor() const { return color_; }
  void SetColor(Color color) {
    if (color != color_) Changes::Bump();
    color_ = color;
  }

  static constexpr float kWorldUnitsPerFontSize = 0.1f;

  void Draw(DrawContext& context, const Affine& worldToScreen) override;

 private:
  Color color_;
  TextBlock block_;
  int rasterPixels_ = 0;
  float lastPixels_ = 0;
};

}  // namespace Platform::Render
