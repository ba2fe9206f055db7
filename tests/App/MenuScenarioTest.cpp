/*
 * These tests run the whole game as a headless child process and steer it only through a script
 * file, then judge it by what it leaves behind: exit code, error text, stored results, and JSON
 * dumps of the object tree. The script writes the dumps into the work folder at chosen moments, so
 * reading them after the process ends still shows the menu, the scene switch and the solved level
 * separately. One test follows a full path from menu to solved level; the other covers scripts
 * that cannot be carried out.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/Support/Files.h"
#include "tests/Support/HeadlessGameTest.h"

namespace {

using nlohmann::json;

using TestSupport::Slurp;

// The game started without --start, driven by what is on screen.
struct MenuScenarioTest : TestSupport::HeadlessGameTest {
  json Tree(const char* file) { return json::parse(Slurp(work / file)); }
  // The unnamed stream closes at the end of its statement, so the text is on disk before the path
  // is handed out. Each call overwrites the same file, and its name matters because the expected
  // messages begin with it.
  std::string Script(const std::string& text) {
    const auto file = work / "script.txt";
    std::ofstream(file) << text;
    return file.string();
  }
};

// The result points into the tree passed in, so that tree must outlive it; a temporary would leave
// it dangling. Paths must match in full, and null means that no object has that path.
const json* Find(const json& tree, const std::string& path) {
  for (const json& o : tree["objects"]) {
    if (o["path"] == path) return &o;
  }
  return nullptr;
}

TEST_F(MenuScenarioTest, FromTheMenuAPackButtonOpensTheGameAndPressedKeysSolveIt) {
  const auto script = std::filesystem::path(TAVRENQUIL_TEST_DATA) / "scripts" / "menu-normal1-1.txt";
  const auto result = Play({"--script", script.string()});
  ASSERT_FALSE(result.timedOut);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Slurp(data.Path() / "results.txt"), "normal1,1,f,2");
  EXPECT_EQ(json::parse(Slurp(data.Path() / "settings.json"))["times_run"], 1);

  const json menu = Tree("menu.json");
  // The extra parentheses keep the commas in the braced list from being taken as separators
  // between macro arguments.
  EXPECT_EQ(menu["screen"], (json{{"width", 1080}, {"height", 2340}}));
  const json* button = Find(menu, "Canvas/SafeArea/Column/LevelsPanel/Area/Block/hard2");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ((*button)["name"], "hard2");
  EXPECT_EQ((*button)["scene"], "MainMenu");
  EXPECT_EQ((*button)["takesTaps"], true);
  const json& rect = (*button)["rect"];
  EXPECT_GT(rect["width"].get<int>(), 500);
  EXPECT_GT(rect["y"].get<int>(), 0);
  const json* label = Find(menu, "Canvas/SafeArea/Column/LevelsPanel/Area/Block/hard2/Label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ((*label)["text"], "Hard 2");
  EXPECT_EQ((*label)["takesTaps"], false) << "the tap goes to the button";
  EXPECT_EQ(Find(menu, "Keyboard"), nullptr);
  const json* play = Find(menu, "Canvas/SafeArea/Column/ModesPanel/Area/Block/ModesButtons/Play");
  ASSERT_NE(play, nullptr);
  EXPECT_LT((*play)["rect"]["x"].get<int>(), 0) << "the modes panel has slid aside";
  EXPECT_EQ((*play)["takesTaps"], false) << "nothing off the screen can be tapped";

  // The set folds many objects into one entry per scene, so equality proves that this one dump
  // holds objects from all three scenes and from no other.
  std::set<std::string> scenes;
  const json switching = Tree("switching.json");
  for (const json& o : switching["objects"]) scenes.insert(o["scene"]);
  EXPECT_EQ(scenes, (std::set<std::string>{"Startup", "MainMenu", "Game"}));

  const json solved = Tree("solved.json");
  EXPECT_EQ(Find(solved, "Canvas/SafeArea/Column"), nullptr) << "the menu is gone";
  const json* level = Find(solved, "Canvas/SafeArea/TopHeader/Labels/LevelLabel");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ((*level)["text"], "1 / 50");
  const json* key = Find(solved, "Keyboard/KeyQ");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ((*key)["takesTaps"], false) << "a solved level takes no more letters";
}

TEST_F(MenuScenarioTest, PressingWhatIsNotThereEndsTheRunNamingIt) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"wait 2\npress fanfare\n", "script.txt:2: press: nothing named 'fanfare' takes taps now"},
      // There, but not pressable yet: the packs slide in after the title.
      {"frames 2\npress normal1\n", "script.txt:2: press: nothing named 'normal1' takes taps now"},
      {"wait 2\npress Label\n", "nothing named 'Label'"},
      // A folder that is not there stops the run before it starts.
      {"wait 2\ntree no/such/folder/t.json\n",
       "script.txt:2: tree: the folder 'no/such/folder' does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const auto result = Play({"--script", Script(c.script)});
    ASSERT_FALSE(result.timedOut);
    // Exit code 2 means the script was refused before play, 1 that a step failed during it. Only
    // the last case contains "no/such", so only it expects 2.
    EXPECT_EQ(result.exitCode, std::string(c.script).find("no/such") != std::string::npos ? 2 : 1);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
}

}  // namespace
