#pragma once

namespace Platform::Render {

// What a sprite or image fills its unit square with.
enum class Shape {
  Square,
  RoundedSquare,  // corners rounded by a fraction of the shorter side
  Triangle,       // points downwards until rotated
  Circle,         // an ellipse when scaled unevenly
  Icon,           // a pixel bitmap, fitted into the square
};

}  // namespace Platform::Render
