/*
 * Finds each scene's entry point by a fixed object name, asking for the interface type rather than
 * a concrete controller class.
 */
#include "Scripts/Engine/Scenes/SceneEntries.h"

#include "Platform/Core/Component.h"
#include "Platform/Core/Object.h"

namespace Engine::Scenes {

GameSceneEntry* GameSceneEntry::Get() {
  return Platform::Object::FindComponent<GameSceneEntry>("Controllers");
}

MainMenuEntry* MainMenuEntry::Get() {
  return Platform::Object::FindComponent<MainMenuEntry>("MainMenuController");
}

}  // namespace Engine::Scenes
