#include "Scripts/Engine/GameEngine.h"

#include "Platform/Core/Object.h"

namespace Engine {

GameEngine* GameEngine::Get() { return Platform::Object::FindComponent<GameEngine>("GameEngine"); }

}  // namespace Engine
