#pragma once

#include <optional>

#include "Platform/Core/Math.h"
#include "Platform/Core/Transform.h"
#include "Platform/Render/TextAlignment.h"
#include "Platform/Render/TextLayout.h"

namespace Platform::Render {

class DrawContext;

// How links stand out from the text around them.
struct LinkStyle {
  std::optional<Color> color;
  bool underline = false;
};

// Draws laid-out text aligned in `box`, given in the text's own pixels
// (lower-left origin); `toScreen` maps those pixels to the screen.
struct TextDrawing {
  static void Draw(DrawContext& context, const TextLayout& layout, int pixelSize, bool bold, Rect box,
                   HorizontalAlignment h, VerticalAlignment v, const Affine& toScreen, Color color,
                   const LinkStyle& links);
};

}  // namespace Platform::Render
