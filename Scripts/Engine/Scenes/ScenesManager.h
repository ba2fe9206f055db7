#pragma once

#include <functional>
#include <string>

#include "Platform/Core/Component.h"
#include "Platform/Core/Sequence.h"
#include "Scripts/Engine/Scenes/SceneController.h"
#include "Scripts/Engine/Scenes/SceneName.h"

namespace Engine::Scenes {

// Loads the main menu and the game on top of the start-up scene and swaps
// one for the other, the old scene's exit overlapping the new one's
// entrance. One load or switch at a time: a request while one runs is
// dropped.
class ScenesManager : public Platform::Component {
 public:
  using AfterLoadAction = std::function<void()>;

  static ScenesManager* Get();

  // The scene opened together with the start-up scene, if any.
  SceneName FindInitialScene() const;
  void Show(SceneName scene);
  void Load(SceneName scene, AfterLoadAction afterLoadAction = {});
  void Transition(SceneName scene, AfterLoadAction afterLoadAction = {});

  static std::string GetSceneName(SceneName scene);
  // The controller on the scene's own object, so that during a switch each
  // scene answers for itself.
  SceneController* GetSceneController(SceneName scene) const;

  SceneName CurrentScene() const { return _currentScene; }
  bool IsBlocked() const { return _blocked; }

 private:
  Platform::Sequence LoadSequence(SceneName scene, AfterLoadAction afterLoadAction);
  Platform::Sequence SwitchSequence(SceneName nextScene, AfterLoadAction afterLoadAction);

  SceneName _currentScene = SceneName::None;
  bool _blocked = false;
};

}  // namespace Engine::Scenes
