#pragma once

#include "Platform/Core/Component.h"
#include "Scripts/Engine/Colors/ColorScheme.h"
#include "Scripts/Engine/Colors/Palette.h"

namespace Engine::Colors {

// The colour scheme in use, on the scene object named "Colors".
//
// Two schemes come with the game. The default one reads the answer by hue
// (amber for a pixel also lit in the solution, green for a solved letter,
// a muted red for a pixel that is not). The high-contrast one is for
// players with colour vision deficiencies: its answer colours differ along
// the blue-orange axis and in lightness, which protanopia, deuteranopia and
// tritanopia all keep apart, and avoid telling anything by red against
// green alone.
class Colors : public Platform::Component {
 public:
  enum class Scheme { Default, HighContrast };

  ColorScheme Default = Palette::Default;
  ColorScheme HighContrast = Palette::HighContrast;
  // The scheme screens read; Default unless the high-contrast one is chosen.
  ColorScheme Current = Default;

  // The set of that scheme: how every reader picks one.
  const ColorScheme& For(Scheme scheme) const {
    return scheme == Scheme::HighContrast ? HighContrast : Default;
  }

  // The first one of any loaded scene.
  static Colors* Get();
  // The one of the asker's own scene, else the first of any, for readers
  // that keep it: during a scene switch the other scene's may be found
  // first, and it goes when that scene is unloaded.
  static Colors* Get(const Platform::Object& asker);

  // The player's choice, for every Colors made from now on and for those of
  // every loaded scene.
  static void Choose(Scheme scheme);
  static Scheme Chosen() { return chosen_; }

 protected:
  void Awake() override { Apply(); }

 private:
  void Apply() { Current = For(chosen_); }
  static inline Scheme chosen_ = Scheme::Default;
};

}  // namespace Engine::Colors
