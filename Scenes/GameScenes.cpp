#include "Scenes/GameScenes.h"

namespace Scenes {

void RegisterGameOptions(Platform::AppOptions& options) {
  options.Register({"--start", 2, {"PACK", "LEVEL"}, "open the game scene on that level"});
}

void RegisterGameScenes(Platform::Runtime& runtime) {
  runtime.RegisterScene(kStartupScene, [](Platform::Scene&) {});
}

}  // namespace Scenes
