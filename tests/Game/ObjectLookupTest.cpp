#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Core/Scene.h"
#include "Scenes/GameScene.h"
#include "Scenes/GameScenes.h"
#include "Scenes/MainMenuScene.h"
#include "Support/GameHarness.h"

namespace {

// Every object a static Get() finds by name, and the scenes that hold one
// whenever the game asks for it. A Get() added to the game needs its line
// here, so that a renamed or missing object shows in this test rather than
// as a null pointer in a frame.
const std::map<std::string, std::vector<std::string>> kLookedUp = {
    {"AdProvider", {Scenes::kStartupScene}},
    {"AudioController", {Scenes::kStartupScene}},
    {"Board", {Scenes::kGameScene}},
    {"ClickController", {Scenes::kGameScene}},
    {"GameEngine", {Scenes::kStartupScene}},
    {"InterstitialAdDisplayer", {Scenes::kStartupScene}},
    {"MainMenuController", {Scenes::kMainMenuScene}},
    {"MainThreadExecutor", {Scenes::kStartupScene}},
    {"SceneController", {Scenes::kGameScene}},
    {"StatsSender", {Scenes::kStartupScene}},
    {"ScenesManager", {Scenes::kStartupScene}},
    {"TimedLocks", {Scenes::kStartupScene}},
    {"UserConsent", {Scenes::kStartupScene}},
    {"Colors", {Scenes::kGameScene}},
    {"Controllers", {Scenes::kGameScene}},
    {"Dictionary", {Scenes::kGameScene}},
    {"Keyboard", {Scenes::kGameScene}},
    {"LevelTimer", {Scenes::kStartupScene}},
    {"PixelFont", {Scenes::kGameScene}},
    {"ResultsManager", {Scenes::kStartupScene}},
    {"ScreenPositioner", {Scenes::kGameScene}},
    {"ScreenSafeArea", {Scenes::kGameScene}},
};

// The names the game's sources look up, from FindComponent<T>("Name").
std::set<std::string> NamesLookedUpInTheSources() {
  const std::regex lookup(R"(FindComponent<[\w:]+>\(\s*"([^"]+)\")");
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           std::filesystem::path(TAVRENQUIL_SOURCE_DIR) / "Scripts")) {
    if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    for (std::sregex_iterator it(source.begin(), source.end(), lookup), end; it != end; ++it) {
      names.insert((*it)[1]);
    }
  }
  return names;
}

TEST(ObjectLookup, EveryNameAGetLooksUpIsInTheTable) {
  const std::set<std::string> names = NamesLookedUpInTheSources();
  EXPECT_FALSE(names.empty());
  for (const std::string& name : names) {
    EXPECT_TRUE(kLookedUp.count(name))
        << "Get() looks up \"" << name << "\": add it to kLookedUp with the scene that holds it";
  }
}

// Each object of the table in the scenes it names, checked where those
// scenes are loaded: on the main menu, and in a level.
void ExpectLookedUpObjectsIn(const Platform::Runtime& runtime) {
  int checked = 0;
  for (const auto& [name, sceneNames] : kLookedUp) {
    for (const std::string& sceneName : sceneNames) {
      const Platform::Scene* scene = runtime.GetScene(sceneName);
      if (!scene) continue;
      ++checked;
      EXPECT_NE(scene->Find(name), nullptr) << "no object \"" << name << "\" in scene " << sceneName;
    }
  }
  EXPECT_GT(checked, 0);
}

TEST(ObjectLookup, EveryLookedUpObjectIsInItsScene) {
  std::set<std::string> seen;
  const auto noteScenes = [&seen](const Platform::Runtime& runtime) {
    for (const Platform::Scene* scene : runtime.LoadedScenes()) seen.insert(scene->GetName());
  };
  {
    TestSupport::ScopedDataFolder data;
    Platform::AppOptions options;
    Scenes::RegisterGameOptions(options);
    Platform::AppOptions::SetCurrent(&options);
    Platform::Runtime runtime;
    runtime.SetRethrowFailures(true);
    Scenes::RegisterGameScenes(runtime);
    runtime.LoadSceneNow(Scenes::kStartupScene);
    for (int i = 0; i < 120 && !runtime.GetScene(Scenes::kMainMenuScene); ++i) {
      runtime.GetInput().BeginFrame();
      runtime.Step(1.0 / 60, runtime.GetTime().RealTimeSinceStartup() + 1.0 / 60);
    }
    ASSERT_NE(runtime.GetScene(Scenes::kMainMenuScene), nullptr) << "the main menu did not open";
    ExpectLookedUpObjectsIn(runtime);
    noteScenes(runtime);
    runtime.Shutdown();
    Platform::AppOptions::SetCurrent(nullptr);
  }
  {
    TestSupport::GameHarness game("normal1", 1);
    ExpectLookedUpObjectsIn(game.Runtime());
    noteScenes(game.Runtime());
  }
  for (const auto& [name, sceneNames] : kLookedUp) {
    for (const std::string& sceneName : sceneNames) {
      EXPECT_TRUE(seen.count(sceneName))
          << "scene " << sceneName << " of \"" << name << "\" never loaded here";
    }
  }
}

}  // namespace
