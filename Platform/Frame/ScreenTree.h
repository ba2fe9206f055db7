#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Math.h"

namespace Platform {
class Object;
class Runtime;
}  // namespace Platform

namespace Platform::Frame {

// What is on screen, object by object, for scripts that drive the game by
// what it shows rather than by pixels.
struct ScreenObject {
  Object* object = nullptr;
  std::string name;
  // The names from the scene's root down to the object, joined by "/".
  std::string path;
  std::string scene;
  // In screen pixels from the top-left corner, as script points are; none
  // for an object that covers no area.
  std::optional<Rect> rect;
  // A tap at the centre of the rectangle would reach this very object.
  bool takesTaps = false;
  std::optional<std::string> text;
  // Same corner: the rectangle a label's glyphs are drawn in (its lines,
  // however they wrap or run over), and the one an image draws (an icon
  // keeps a square inside its rectangle); none when nothing is drawn.
  std::optional<Rect> textRect;
  std::optional<Rect> imageRect;
  // The image is an icon (a picture), not a plate or a backdrop.
  bool icon = false;
};

class ScreenTree {
 public:
  // Every active object of the loaded scenes, depth first, scene by scene.
  static std::vector<ScreenObject> Collect(const Runtime& runtime);
  // The first object of the tree named so, by name or by path, that takes
  // taps now.
  static std::optional<ScreenObject> FindPressable(const Runtime& runtime, std::string_view name);
  static std::string ToJson(const Runtime& runtime, const std::vector<ScreenObject>& objects);
};

}  // namespace Platform::Frame
