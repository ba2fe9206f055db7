#pragma once

#include "Scripts/Engine/Colors/Colors.h"

namespace Engine::Colors {

// The player's colour scheme, kept in the stored settings ("color_scheme":
// 0 default, 1 high contrast) so that it holds across scenes and runs.
class ColorSchemeSetting {
 public:
  static constexpr const char* Key = "color_scheme";

  // Chooses the stored scheme; an unknown value counts as the default.
  static void Restore();
  // Chooses the scheme and stores it at once.
  static void Store(Colors::Scheme scheme);
};

}  // namespace Engine::Colors
