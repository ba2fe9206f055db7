/*
 * Runs scene changes as coroutines spread over frames. Show presents a scene that is already
 * loaded, Load brings one in with nothing to hide, and Transition loads the next scene, hands it
 * its data, then lets the old one leave and unloads it. _currentScene tells a switch which scene
 * has to leave, and _blocked makes Transition ignore requests while a sequence runs. Both scenes
 * are loaded during a switch, so controllers are looked up inside a named scene.
 */
#include "Scripts/Engine/Scenes/ScenesManager.h"

#include <stdexcept>

#include "Platform/Core/Runtime.h"

namespace Engine::Scenes {

ScenesManager* ScenesManager::Get() {
  return Platform::Object::FindComponent<ScenesManager>("ScenesManager");
}

SceneName ScenesManager::FindInitialScene() const {
  const Platform::Runtime& runtime = GetRuntime();
  // The game is asked about first, so it wins if both scenes are loaded.
  if (runtime.IsSceneLoaded(GetSceneName(SceneName::Game))) return SceneName::Game;
  if (runtime.IsSceneLoaded(GetSceneName(SceneName::MainMenu))) return SceneName::MainMenu;
  return SceneName::None;
}

void ScenesManager::Show(SceneName scene) {
  _currentScene = scene;
  SceneController* controller = GetSceneController(scene);
  if (!controller) throw std::runtime_error("No scene controller in " + GetSceneName(scene));
  controller->ShowScene(SceneName::None);
}

void ScenesManager::Load(SceneName scene, AfterLoadAction afterLoadAction) {
  _blocked = true;
  _currentScene = scene;
  StartSequence(LoadSequence(scene, std::move(afterLoadAction)));
}

void ScenesManager::Transition(SceneName scene, AfterLoadAction afterLoadAction) {
  if (_blocked) return;
  // Set before the sequence starts, so a second request in the same frame is already turned away.
  _blocked = true;
  StartSequence(SwitchSequence(scene, std::move(afterLoadAction)));
}

std::string ScenesManager::GetSceneName(SceneName scene) {
  switch (scene) {
    case SceneName::MainMenu:
      return "MainMenu";
    case SceneName::Game:
      return "Game";
    case SceneName::None:
      break;
  }
  throw std::invalid_argument("Unknown scene");
}

// Null when the scene is not loaded, lacks the named object, or that object has no controller;
// None throws instead.
SceneController* ScenesManager::GetSceneController(SceneName scene) const {
  const char* objectName = nullptr;
  switch (scene) {
    case SceneName::Game:
      objectName = "SceneController";
      break;
    case SceneName::MainMenu:
      objectName = "MainMenuController";
      break;
    case SceneName::None:
      throw std::invalid_argument("Unknown scene");
  }
  const Platform::Scene* loaded = GetRuntime().GetScene(GetSceneName(scene));
  Platform::Object* object = loaded ? loaded->Find(objectName) : nullptr;
  return object ? object->GetComponent<SceneController>() : nullptr;
}

Platform::Sequence ScenesManager::LoadSequence(SceneName scene, AfterLoadAction afterLoadAction) {
  Platform::SceneOperation load = GetRuntime().LoadSceneAsync(GetSceneName(scene));
  // load lives in the coroutine's frame, so this reference to it stays valid across the wait.
  const auto loaded = [&load] { return load.IsDone(); };
  co_await Platform::Wait::Until(loaded);
  if (load.Failed()) {
    // The runtime has said why; with nothing loaded there is nothing to
    // show, and the next request may try again.
    _blocked = false;
    co_return;
  }
  // Runs before ShowScene, so the scene has its data when its entrance starts.
  if (afterLoadAction) afterLoadAction();
  if (SceneController* controller = GetSceneController(scene)) controller->ShowScene(SceneName::None);
  _blocked = false;
}

Platform::Sequence ScenesManager::SwitchSequence(SceneName nextScene, AfterLoadAction afterLoadAction) {
  // Kept aside because _currentScene changes midway, while the old name is still needed for
  // ShowScene and the unloading.
  const SceneName prev = _currentScene;
  Platform::SceneOperation load = GetRuntime().LoadSceneAsync(GetSceneName(nextScene));
  const auto loaded = [&load] { return load.IsDone(); };
  co_await Platform::Wait::Until(loaded);
  if (load.Failed()) {
    // The old scene never began to leave: it stays, and play goes on.
    _blocked = false;
    co_return;
  }
  if (afterLoadAction) afterLoadAction();
  co_await Platform::Wait::NextFrame();

  // Ownership is shared with the outgoing controller, whose own sequence may still write the flags
  // after this one has ended.
  auto context = std::make_shared<HideSceneContext>();
  HideSceneContext* flags = context.get();
  if (prev != SceneName::None) {
    if (SceneController* current = GetSceneController(prev)) current->HideScene(nextScene, context);
  } else {
    // With no old scene nobody else would set the flags, so both waits are opened here.
    flags->CanShowNextScene = flags->CanUnloadScene = true;
  }
  SceneController* next = GetSceneController(nextScene);
  const auto canShow = [flags] { return flags->CanShowNextScene; };
  if (!canShow()) co_await Platform::Wait::Until(canShow);

  // Moves on only once the next scene may show; a failed load returns earlier and leaves the old
  // scene current.
  _currentScene = nextScene;
  if (next) next->ShowScene(prev);
  const auto canUnload = [flags] { return flags->CanUnloadScene; };
  if (!canUnload()) co_await Platform::Wait::Until(canUnload);

  if (prev != SceneName::None && prev != nextScene) {
    Platform::SceneOperation unload = GetRuntime().UnloadSceneAsync(GetSceneName(prev));
    const auto unloaded = [&unload] { return unload.IsDone(); };
    // _blocked stays set through the unloading, so a Transition cannot ask for a scene that is
    // still on its way out.
    co_await Platform::Wait::Until(unloaded);
  }
  _blocked = false;
}

}  // namespace Engine::Scenes
