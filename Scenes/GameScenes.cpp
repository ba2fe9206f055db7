#include "Scenes/GameScenes.h"

#include "Scenes/GameScene.h"
#include "Scenes/LevelStarter.h"
#include "Scenes/StartupScene.h"

namespace Scenes {

void RegisterGameOptions(Platform::AppOptions& options) {
  options.Register({"--start", 2, {"PACK", "LEVEL"}, "open the game scene on that level"});
}

std::optional<std::string> CheckGameOptions(const Platform::AppOptions& options) {
  if (!options.Has("--start")) return std::nullopt;
  std::string error;
  if (ParseLevelChoice(options.Values("--start"), &error)) return std::nullopt;
  return error;
}

void RegisterGameScenes(Platform::Runtime& runtime) {
  runtime.RegisterScene(kStartupScene, BuildStartupScene);
  runtime.RegisterScene(kGameScene, BuildGameScene);
}

}  // namespace Scenes
