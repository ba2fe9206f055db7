#pragma once

namespace Engine::Scenes {

// What the scene on its way out tells the switch, made fresh for every
// switch: when the next scene may start its entrance, and when the old one
// has finished leaving and may go.
struct HideSceneContext {
  bool CanShowNextScene = false;
  bool CanUnloadScene = false;
};

}  // namespace Engine::Scenes
