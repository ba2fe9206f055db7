#pragma once

#include "Platform/Core/Scene.h"

namespace Scenes {

inline constexpr const char* kMainMenuScene = "MainMenu";

// The main menu: the title and one button per pack.
void BuildMainMenuScene(Platform::Scene& scene);

}  // namespace Scenes
