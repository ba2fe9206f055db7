/*
 * Registers the game's command-line options and scenes with the platform and runs its start-up
 * checks. Each check returns nullopt when it finds nothing and otherwise one line of text, so a
 * caller can stop at the first fault. The checks read the options by the names and value counts
 * given at registration, so the two must change together.
 */
#include "Scenes/GameScenes.h"

#include <vector>

#include "Platform/Io/Resources.h"
#include "Scenes/AdvertsScene.h"
#include "Scenes/ContentCheck.h"
#include "Scenes/GameScene.h"
#include "Scenes/LevelStarter.h"
#include "Scenes/MainMenuScene.h"
#include "Scenes/StartupScene.h"
#include "Scripts/Engine/Colors/Palette.h"
#include "Scripts/Game/Level/LevelPackData.h"
#include "Scripts/Game/PixelFont/PixelFont.h"
#include "Scripts/StatsClient/StatsSender.h"

namespace Scenes {

void RegisterGameOptions(Platform::AppOptions& options) {
  options.Register({"--start", 2, {"PACK", "LEVEL"}, "open the game scene on that level"});
  options.Register(
      {"--stats-url", 1, {"URL"}, "send usage statistics to the server at this http(s) address"});
  RegisterAdvertOptions(options);
}

// Faults are looked for in a fixed order: adverts, statistics address, start level. The first one
// found is reported. Taking element 0 of the values relies on the option being registered with one
// value.
std::optional<std::string> CheckGameOptions(const Platform::AppOptions& options) {
  if (auto fault = CheckAdvertOptions(options)) return fault;
  if (options.Has("--stats-url")) {
    const std::string& url = options.Values("--stats-url")[0];
    if (!StatsClient::StatsSender::IsServerAddress(url))
      return "--stats-url '" + url + "' is not an http or https address";
  }
  if (!options.Has("--start")) return std::nullopt;
  std::string error;
  if (ParseLevelChoice(options.Values("--start"), &error)) return std::nullopt;
  return error;
}

std::optional<std::string> CheckContent() {
  std::vector<std::string> needed = {Game::PixelFont::PixelFont::ResourceName, "Dictionary\\Dictionary5",
                                     "Dictionary\\Dictionary6"};
  for (const auto& [id, data] : Game::Level::LevelPackData::GetAll())
    needed.push_back("Levels\\" + data.FileName);
  // Missing files are gathered over the whole list, so one message names them together, as in "a,
  // b".
  std::string missing;
  for (const std::string& name : needed) {
    if (Platform::Io::Resources::Locate(name).empty())
      missing += (missing.empty() ? "" : ", ") + Platform::Io::Resources::Expected(name).string();
  }
  if (!missing.empty()) {
    return "the game's data is incomplete under " + Platform::Io::Resources::Root().string() + " (missing " +
           missing + "); reinstall the game or point --assets at its assets folder";
  }
  // Reached only when each needed file was located, so a missing file is reported as missing and
  // not as damaged.
  if (const auto fault = FindContentFault()) {
    return "the game's data is damaged: " + *fault +
           "; reinstall the game or point --assets at its assets folder";
  }
  return std::nullopt;
}

void RegisterGameScenes(Platform::Runtime& runtime) {
  runtime.RegisterScene(kStartupScene, BuildStartupScene);
  runtime.RegisterScene(kMainMenuScene, BuildMainMenuScene);
  runtime.RegisterScene(kGameScene, BuildGameScene);
}

Platform::Color ScreenBackground() { return Engine::Colors::Palette::Background; }

}  // namespace Scenes
