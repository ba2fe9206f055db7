#pragma once

#include <string>
#include <vector>

#include "Platform/Core/Clock.h"
#include "Platform/Core/Input.h"
#include "Platform/Core/Math.h"

namespace Platform::Headless {

// One line of an input script.
struct ScriptCommand {
  enum class Kind {
    Tap,
    Key,
    Keys,
    Hold,
    Wait,
    Frames,
    Screenshot,
    Draw,
    Clipboard,
    Tree,
    Press,
    Now,
    Screen,
    Quit
  };

  Kind kind = Kind::Frames;
  int line = 0;
  Vec2 point;                       // Tap: pixels from the top-left corner
  Platform::Key key{};              // Key, Hold
  std::vector<Platform::Key> keys;  // Keys, in the order they go down
  double seconds = 0;               // Hold, Wait
  int frames = 0;                   // Frames
  std::string file;                 // Screenshot, Clipboard, Tree
  std::string name;                 // Press: an object's name or path
  LocalDateTime reading{};          // Now
  int width = 0, height = 0;        // Screen: the new size in pixels
};

}  // namespace Platform::Headless
