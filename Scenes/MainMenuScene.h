#pragma once

#include "Platform/Core/Scene.h"

namespace Scenes {

inline constexpr const char* kMainMenuScene = "MainMenu";

// The main menu: the title, the modes, about, levels and daily panels, and
// the settings, rating and help dialogs over them.
void BuildMainMenuScene(Platform::Scene& scene);

}  // namespace Scenes
