#pragma once

#include <memory>

#include "Scripts/Engine/Scenes/HideSceneContext.h"
#include "Scripts/Engine/Scenes/SceneName.h"

namespace Engine::Scenes {

// The side of a scene in a switch. Both calls return at once and run the
// scene's own timed sequence. A controller puts its content in the hidden
// state when its components start, and it always sets both flags of the
// context it is handed, the first once its content has begun to leave the
// screen and the second once its animations are over.
class SceneController {
 public:
  virtual ~SceneController() = default;
  // The context is shared with the switch, which waits on its flags.
  virtual void HideScene(SceneName nextScene, std::shared_ptr<HideSceneContext> context) = 0;
  // prevScene is None for the first scene of the run.
  virtual void ShowScene(SceneName prevScene) = 0;
};

}  // namespace Engine::Scenes
