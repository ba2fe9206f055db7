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
#include "Support/GameHarness.h"

namespace {

// Every object a static Get() finds by name, and the scenes that hold one
// whenever the game asks for it. A Get() added to the game needs its line
// here, so that a renamed or missing object shows in this test rather than
// as a null pointer in a frame.
const std::map<std::string, std::vector<std::string>> kLookedUp = {
    {"Board", {Scenes::kGameScene}},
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

TEST(ObjectLookup, EveryLookedUpObjectIsInItsScene) {
  TestSupport::GameHarness game("normal1", 1);
  for (const auto& [name, sceneNames] : kLookedUp) {
    for (const std::string& sceneName : sceneNames) {
      const Platform::Scene* scene = game.Runtime().GetScene(sceneName);
      ASSERT_NE(scene, nullptr) << sceneName;
      EXPECT_NE(scene->Find(name), nullptr) << "no object \"" << name << "\" in scene " << sceneName;
    }
  }
}

}  // namespace
