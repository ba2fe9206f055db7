/*
 * Carries the colour scheme between the stored settings and Colors; Store applies the choice to
 * the loaded scenes through Colors::Choose before it writes and saves it.
 */
#include "Scripts/Engine/Colors/ColorSchemeSetting.h"

#include "Platform/Io/Settings.h"

namespace Engine::Colors {

void ColorSchemeSetting::Restore() {
  const int stored = Platform::Io::Settings::GetInt(Key, 0);
  Colors::Choose(stored == 1 ? Colors::Scheme::HighContrast : Colors::Scheme::Default);
}

void ColorSchemeSetting::Store(Colors::Scheme scheme) {
  Colors::Choose(scheme);
  Platform::Io::Settings::SetInt(Key, scheme == Colors::Scheme::HighContrast ? 1 : 0);
  Platform::Io::Settings::Save();
}

}  // namespace Engine::Colors
