#include "Scripts/Engine/Colors/Colors.h"

#include "Platform/Core/Changes.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Runtime.h"
#include "Platform/Core/Scene.h"

namespace Engine::Colors {

Colors* Colors::Get() { return Platform::Object::FindComponent<Colors>("Colors"); }

Colors* Colors::Get(const Platform::Object& asker) {
  Colors* own = asker.GetScene().FindComponent<Colors>("Colors");
  return own ? own : Get();
}

void Colors::Choose(Scheme scheme) {
  chosen_ = scheme;
  // What follows the scheme by itself (SchemeTint) waits for a change.
  Platform::Changes::Bump();
  // Every loaded scene's, so that the scene that asks (the menu's settings,
  // say, while the game scene is still on its way out) is among them.
  const Platform::Runtime* runtime = Platform::Runtime::CurrentOrNull();
  if (!runtime) return;
  for (const Platform::Scene* scene : runtime->LoadedScenes()) {
    if (Colors* colors = scene->FindComponent<Colors>("Colors")) colors->Apply();
  }
}

}  // namespace Engine::Colors
