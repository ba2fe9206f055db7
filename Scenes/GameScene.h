#pragma once

#include "Platform/Core/Scene.h"

namespace Scenes {

inline constexpr const char* kGameScene = "Game";

// The game screen: camera, canvas, board, keyboard, the puzzle's content and
// the controllers, wired to each other.
void BuildGameScene(Platform::Scene& scene);

}  // namespace Scenes
