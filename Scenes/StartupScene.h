#pragma once

#include "Platform/Core/Scene.h"

namespace Scenes {

// The objects that live for the whole run.
void BuildStartupScene(Platform::Scene& scene);

}  // namespace Scenes
