#include "Scenes/GameScenes.h"

namespace Scenes {

void RegisterGameScenes(Platform::Runtime& runtime) {
  runtime.RegisterScene(kStartupScene, [](Platform::Scene&) {});
}

}  // namespace Scenes
