/*
 * Checks the order in which one scene gives way to another. Two fake controllers stand in for the
 * menu and the game and write what they are asked to do, with the frame number, into a shared log.
 * The outgoing one reports through its hide context when the next scene may show and when it may
 * itself be unloaded, and the manager waits for both. Run drives the frames and notes which scenes
 * are loaded after each, so a test can compare the whole course of a switch.
 */
#include "Scripts/Engine/Scenes/ScenesManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/Platform/CoreTestSupport.h"

namespace Engine::Scenes {
namespace {

// What the fake scenes did, frame by frame.
struct Log {
  std::vector<std::string> events;
  // Stays 0 until Run moves it on, so events logged outside Run carry a 0.
  int frame = 0;
  void Add(const std::string& event) { events.push_back(std::to_string(frame) + " " + event); }
};

// A scene controller that leaves after a set number of frames.
class FakeController : public Platform::Component, public SceneController {
 public:
  std::string name;
  Log* log = nullptr;
  int framesToShowNext = 3;
  // Counted from the start of the hide, like framesToShowNext, and not meant to be less than it.
  // With 3 and 6 the second wait lasts 3 frames.
  int framesToUnload = 6;

  // Returns at once; the leaving itself runs as a sequence over the following frames.
  void HideScene(SceneName next, std::shared_ptr<HideSceneContext> context) override {
    log->Add(name + " hide for " + ScenesManager::GetSceneName(next));
    StartSequence(Hide(std::move(context)));
  }
  void ShowScene(SceneName prev) override {
    // GetSceneName throws for None, so that case is spelled out here.
    log->Add(name + " show after " + (prev == SceneName::None ? "None" : ScenesManager::GetSceneName(prev)));
  }

 protected:
  void Start() override { log->Add(name + " start"); }
  void OnDestroy() override { log->Add(name + " gone"); }

 private:
  // The context is taken by value, so the sequence holds its own share of it across the waits; a
  // reference could be left dangling.
  Platform::Sequence Hide(std::shared_ptr<HideSceneContext> context) {
    for (int i = 0; i < framesToShowNext; ++i) co_await Platform::Wait::NextFrame();
    log->Add(name + " can show next");
    // From here the next scene may come in while this one is still on its way out.
    context->CanShowNextScene = true;
    for (int i = framesToShowNext; i < framesToUnload; ++i) co_await Platform::Wait::NextFrame();
    log->Add(name + " can unload");
    context->CanUnloadScene = true;
  }
};

struct ScenesManagerTest : ::testing::Test, TestSupport::RuntimeFixture {
  // Destroyed before the RuntimeFixture base, so the runtime has to be shut down in the
  // destructor's body, while the log still exists.
  Log log;
  ScenesManager* manager = nullptr;

  ScenesManagerTest() {
    const auto fake = [this](const char* sceneName, const char* objectName) {
      return [this, sceneName, objectName](Platform::Scene& s) {
        auto& controller = s.CreateObject(objectName).AddComponent<FakeController>();
        controller.name = sceneName;
        controller.log = &log;
      };
    };
    runtime.RegisterScene("MainMenu", fake("MainMenu", "MainMenuController"));
    runtime.RegisterScene("Game", fake("Game", "SceneController"));
    manager = &scene->CreateObject("ScenesManager").AddComponent<ScenesManager>();
  }
  // The fake controllers write to the log until they are gone.
  ~ScenesManagerTest() override { runtime.Shutdown(); }

  // Frames, each followed by a note of which scenes are loaded.
  std::vector<std::string> loaded;
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      // Moved on before the frame runs, so the first frame of a run logs as 1.
      ++log.frame;
      Frames(1);
      // Reads "M", "G", "MG" while both are loaded, or empty with neither.
      std::string both;
      if (runtime.IsSceneLoaded("MainMenu")) both += "M";
      if (runtime.IsSceneLoaded("Game")) both += "G";
      loaded.push_back(both);
    }
  }
};

TEST_F(ScenesManagerTest, ASwitchOverlapsTheOldScenesExitWithTheNewScenesEntrance) {
  manager->Load(SceneName::MainMenu);
  EXPECT_TRUE(manager->IsBlocked());
  Run(2);
  EXPECT_FALSE(manager->IsBlocked());
  EXPECT_EQ(manager->CurrentScene(), SceneName::MainMenu);
  // The first load is wiped from the notes, so frame 1 below is the first frame of the switch.
  log.events.clear();
  log.frame = 0;
  loaded.clear();

  manager->Transition(SceneName::Game, [this] {
    log.Add(std::string("after load, menu ") + (runtime.IsSceneLoaded("MainMenu") ? "loaded" : "gone"));
  });
  Run(12);
  // The hide begins in frame 2 and allows the next scene 3 frames later, in 5; the manager sees
  // that in 6. After 3 more frames the unload is allowed in 8, asked for in 9 and done in 10.
  EXPECT_EQ(log.events, (std::vector<std::string>{
                            "1 Game start",               // step 2: loaded, its content starts hidden
                            "1 after load, menu loaded",  // step 3
                            "2 MainMenu hide for Game",   // step 5, one frame later
                            "5 MainMenu can show next",
                            "6 Game show after MainMenu",  // step 7
                            "8 MainMenu can unload",
                            "10 MainMenu gone",  // step 9, asked in frame 9
                        }));
  // Both scenes are loaded from the load (step 2) to the unload (step 9).
  EXPECT_EQ(loaded,
            (std::vector<std::string>{"MG", "MG", "MG", "MG", "MG", "MG", "MG", "MG", "MG", "G", "G", "G"}));
  EXPECT_EQ(manager->CurrentScene(), SceneName::Game);
  EXPECT_FALSE(manager->IsBlocked());
}

TEST_F(ScenesManagerTest, RequestsWhileALoadOrASwitchRunsAreDropped) {
  manager->Load(SceneName::MainMenu);
  manager->Transition(SceneName::Game);  // during the first load
  Run(3);
  // A switch that was taken would have the new scene loaded within its first frame, so three
  // frames are enough to show that the request was dropped.
  ASSERT_FALSE(runtime.IsSceneLoaded("Game"));
  log.events.clear();

  // A burst in one frame, as from taps on several pack buttons.
  int actions = 0;
  // The first of the five is taken and the other four are dropped with their actions, so the
  // counter ends at 1.
  for (int i = 0; i < 5; ++i) manager->Transition(SceneName::Game, [&actions] { ++actions; });
  manager->Transition(SceneName::MainMenu);
  Run(3);
  // Three frames in, the menu is still hiding: the hide began in the second frame and needs six
  // more.
  manager->Transition(SceneName::MainMenu);  // mid-switch
  Run(20);
  EXPECT_EQ(actions, 1);
  int hides = 0, shows = 0;
  for (const auto& e : log.events) {
    hides += e.find("hide") != std::string::npos;
    shows += e.find("show after") != std::string::npos;
  }
  EXPECT_EQ(hides, 1);
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(loaded.back(), "G");
  EXPECT_EQ(manager->CurrentScene(), SceneName::Game);

  // Once it is over the next request is taken.
  manager->Transition(SceneName::MainMenu);
  Run(20);
  EXPECT_EQ(loaded.back(), "M");
}

TEST_F(ScenesManagerTest, TheInitialSceneIsTheOneOpenedWithTheStartupScene) {
  EXPECT_EQ(manager->FindInitialScene(), SceneName::None);
  runtime.LoadSceneNow("MainMenu");
  EXPECT_EQ(manager->FindInitialScene(), SceneName::MainMenu);
  runtime.LoadSceneNow("Game");
  EXPECT_EQ(manager->FindInitialScene(), SceneName::Game);
  // Takes a scene that is already loaded as the current one, so there is no earlier scene to hide
  // and the controller hears None.
  manager->Show(SceneName::Game);
  EXPECT_EQ(manager->CurrentScene(), SceneName::Game);
  EXPECT_FALSE(manager->IsBlocked());
  EXPECT_EQ(log.events.back(), "0 Game show after None");
}

TEST_F(ScenesManagerTest, NoneIsAnUnknownScene) {
  // None and a number outside the enum fail alike. The calls are made in a try block because the
  // message is compared, not just the type.
  for (const auto& call : std::vector<std::function<void()>>{
           [] { ScenesManager::GetSceneName(SceneName::None); },
           [this] { manager->GetSceneController(SceneName::None); },
           [] { ScenesManager::GetSceneName(static_cast<SceneName>(7)); },
       }) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const std::exception& e) { EXPECT_STREQ(e.what(), "Unknown scene"); }
  }
  EXPECT_EQ(ScenesManager::GetSceneName(SceneName::MainMenu), "MainMenu");
  EXPECT_EQ(ScenesManager::GetSceneName(SceneName::Game), "Game");
}

}  // namespace
}  // namespace Engine::Scenes
