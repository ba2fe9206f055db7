#include "Scripts/Engine/Colors/Colors.h"

#include "Platform/Core/Object.h"
#include "Platform/Core/Runtime.h"
#include "Platform/Core/Scene.h"

namespace Engine::Colors {

using Platform::Color;

Colors* Colors::Get() { return Platform::Object::FindComponent<Colors>("Colors"); }

Colors* Colors::Get(const Platform::Object& asker) {
  Colors* own = asker.GetScene().FindComponent<Colors>("Colors");
  return own ? own : Get();
}

void Colors::Choose(Scheme scheme) {
  chosen_ = scheme;
  // Every loaded scene's, so that the scene that asks (the menu's settings,
  // say, while the game scene is still on its way out) is among them.
  const Platform::Runtime* runtime = Platform::Runtime::CurrentOrNull();
  if (!runtime) return;
  for (const Platform::Scene* scene : runtime->LoadedScenes()) {
    if (Colors* colors = scene->FindComponent<Colors>("Colors")) colors->Apply();
  }
}

// Made for the game's dark screens (background #121418): light text on
// dark buttons, and answer colours that stand out from a checked cell.
// tools/check_colors.py measures the answer colours of both schemes (CI
// runs it): each stands out from the checked cell by a contrast of 3:1 or
// more, and no two of them, nor the checked row's first grey, look alike.
ColorScheme Colors::DefaultScheme() {
  ColorScheme s;
  s.levelButton = {Color::Hex(0x394150), Color::Hex(0x3FA66A), Color::Hex(0xB5504A), Color::Hex(0x23272F)};
  s.boardButton = {Color::Hex(0xE8ECF2), Color::Hex(0x15181D), Color::Hex(0x3A3F48), Color::Hex(0x7D8591)};
  s.tileBackground = {Color::Hex(0x1C1F26), Color::Hex(0x2B303A), Color::Hex(0x3A3F48), Color::Hex(0xD9962A),
                      Color::Hex(0x4CAF62)};
  s.statistics = {Color::Hex(0x5ED17A), Color::Hex(0x4A5160)};
  s.pixelStatus = {Color::Hex(0xEEF1F5), Color::Hex(0xBCC3CE), Color::Hex(0x7A8390),
                   Color::Hex(0xC8645E), Color::Hex(0xD9962A), Color::Hex(0x5ED17A)};
  s.checkedColor = Color::Hex(0x1F232A);
  return s;
}

// Orange and sky blue (told apart by every common form of colour
// blindness) for the two good answers, two greys far apart in lightness for
// the others (3:1 between them, as each has against the checked cell's
// background, since only lightness tells greys apart). The greys lean
// slightly warm and cool, which keeps them apart from the near-white of a
// row just checked without giving up lightness; the checked cell is a
// shade darker than the default's to leave room for the dark grey.
ColorScheme Colors::HighContrastScheme() {
  ColorScheme s;
  s.levelButton = {Color::Hex(0x4A4F59), Color::Hex(0x2F8FD0), Color::Hex(0xE08A00), Color::Hex(0x23262C)};
  s.boardButton = {Color::Hex(0xFFFFFF), Color::Hex(0x000000), Color::Hex(0x3A3D44), Color::Hex(0x9A9EA6)};
  s.tileBackground = {Color::Hex(0x16181C), Color::Hex(0x2C2F36), Color::Hex(0x545454), Color::Hex(0x8ED3F7),
                      Color::Hex(0xF0A818)};
  s.statistics = {Color::Hex(0xF0A818), Color::Hex(0x5A5E66)};
  s.pixelStatus = {Color::Hex(0xFFFFFF), Color::Hex(0xF0F0FF), Color::Hex(0xC8C8B8),
                   Color::Hex(0x68686E), Color::Hex(0x8ED3F7), Color::Hex(0xF0A818)};
  s.checkedColor = Color::Hex(0x15171B);
  return s;
}

}  // namespace Engine::Colors
