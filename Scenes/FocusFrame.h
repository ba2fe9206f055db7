#pragma once

#include <string>

#include "Platform/Core/Scene.h"

namespace Engine::Ui {
class KeyboardFocus;
}

namespace Scenes {

// The frame drawn around the control a keyboard's focus is on, in the
// scheme's accent colour, on a canvas of its own over the scene's canvases
// (sortOrder); its objects' names begin with namePrefix.
void BuildFocusFrame(Platform::Scene& scene, Engine::Ui::KeyboardFocus& focus, int sortOrder = 10,
                     const std::string& namePrefix = "");

}  // namespace Scenes
