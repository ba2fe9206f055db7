/*
 * Drives a Runtime by hand, frame by frame, and checks when component callbacks run and when
 * objects and scenes appear or vanish. Recorder components append each callback's name to a shared
 * Log, so most tests compare the whole log with the expected order. The pattern they confirm is
 * that activation acts at once, while destroying objects and loading or unloading scenes
 * asynchronously wait for a frame to run. A log has to be declared before the runtime that writes
 * to it.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"

using namespace Platform;
using TestSupport::Recorder;
using TestSupport::RuntimeFixture;
using Log = std::vector<std::string>;

TEST(Objects, LifecycleRunsInComponentEngineOrder) {
  Log log;  // outlives the runtime, which logs while shutting down
  RuntimeFixture f;
  Object& o = f.scene->CreateObject("A");
  o.AddComponent<Recorder>(&log);
  // Both callbacks have run by the time AddComponent returns; Start waits for the first frame,
  // just ahead of the first Update.
  EXPECT_EQ(log, (Log{"Awake", "OnEnable"}));
  f.Frames(2);
  EXPECT_EQ(log, (Log{"Awake", "OnEnable", "Start", "Update", "Update"}));
  log.clear();
  o.SetActive(false);
  f.Frames(1);
  o.SetActive(true);
  // The frame in between adds no Update because the object is inactive, and both switches call
  // back without waiting for a frame.
  EXPECT_EQ(log, (Log{"OnDisable", "OnEnable"}));
  log.clear();
  Object::Destroy(o);
  EXPECT_FALSE(log.size()) << "destruction waits for the end of the frame";
  EXPECT_EQ(f.runtime.Find("A"), nullptr) << "a doomed object is no longer found";
  f.Frames(1);
  // The doomed object still gets the Update of its last frame before it is disabled and destroyed.
  EXPECT_EQ(log, (Log{"Update", "OnDisable", "OnDestroy"}));
}

TEST(Objects, InactiveObjectWakesOnlyWhenActivated) {
  Log log;  // outlives the runtime, which logs while shutting down
  RuntimeFixture f;
  Object& parent = f.scene->CreateObject("P");
  parent.SetActive(false);
  Object& child = parent.CreateChild("C");
  // The child is active itself; its parent's state alone holds back its Awake.
  child.AddComponent<Recorder>(&log);
  f.Frames(1);
  EXPECT_TRUE(log.empty());
  parent.SetActive(true);
  f.Frames(1);
  EXPECT_EQ(log, (Log{"Awake", "OnEnable", "Start", "Update"}));
}

TEST(Objects, SceneIsWholeBeforeAnyAwake) {
  Runtime runtime;
  runtime.SetRethrowFailures(true);
  struct Needy : Component {
    Object* other = nullptr;
    bool sawOther = false;
    // "Later" is created after this component, so it can be found only if Awake is held back until
    // the scene function has returned.
    void Awake() override { sawOther = Object::Find("Later") != nullptr; }
  };
  Needy* needy = nullptr;
  runtime.RegisterScene("S", [&](Scene& s) {
    needy = &s.CreateObject("First").AddComponent<Needy>();
    s.CreateObject("Later");
  });
  runtime.LoadSceneNow("S");
  EXPECT_TRUE(needy->sawOther);
}

TEST(Objects, WorldTransformComposesParents) {
  RuntimeFixture f;
  Object& parent = f.scene->CreateObject("P");
  parent.transform.localPosition = {10, 0, 0};
  parent.transform.localScale = {2, 2, 1};
  parent.transform.localRotationZ = 90;
  Object& child = parent.CreateChild("C");
  child.transform.localPosition = {1, 0, 0};
  // Scale, then rotate, then move: (1, 0) doubles to (2, 0), turns by 90 degrees to (0, 2), and
  // the parent's position makes it (10, 2).
  const Vec3 w = child.GetWorldPosition();
  EXPECT_NEAR(w.x, 10, 1e-5);
  EXPECT_NEAR(w.y, 2, 1e-5);
  // The inverse path: (10, -4) less the parent's position is (0, -4), turned back by 90 degrees it
  // is (-4, 0), and halved it is (-2, 0).
  child.SetWorldPosition({10, -4, 0});
  EXPECT_NEAR(child.transform.localPosition.x, -2, 1e-5);
  EXPECT_NEAR(child.transform.localPosition.y, 0, 1e-5);
}

TEST(Objects, TemplateCopyClonesComponentsAndChildren) {
  Log log;  // outlives the runtime, which logs while shutting down
  RuntimeFixture f;
  Object& proto = f.scene->CreateObject("Proto");
  proto.SetActive(false);
  proto.transform.localScale = {3, 3, 1};
  proto.AddComponent<Recorder>(&log, "root");
  proto.CreateChild("Inner").AddComponent<Recorder>(&log, "inner");
  EXPECT_TRUE(log.empty()) << "an inactive template never wakes";

  Object& holder = f.scene->CreateObject("Holder");
  Object& copy = Object::Instantiate(proto, &holder);
  EXPECT_TRUE(log.empty()) << "the copy is inactive like its template";
  copy.SetActive(true);
  // The copied recorders write to the same log under the same labels, with the parent's callbacks
  // ahead of the child's.
  EXPECT_EQ(log, (Log{"root:Awake", "root:OnEnable", "inner:Awake", "inner:OnEnable"}));
  EXPECT_EQ(copy.GetParent(), &holder);
  EXPECT_EQ(copy.transform.localScale.x, 3);
  ASSERT_NE(copy.FindChild("Inner"), nullptr);
  // Equal pointers would mean that copy and template share a component.
  EXPECT_NE(copy.FindChild("Inner")->GetComponent<Recorder>(), proto.FindChild("Inner")->GetComponent<Recorder>());
}

TEST(Objects, ComponentsWithoutCopyRefuseTemplates) {
  RuntimeFixture f;
  struct Plain : Component {};
  Object& proto = f.scene->CreateObject("Proto");
  proto.AddComponent<Plain>();
  // Plain adds nothing to Component, so copying has to be provided by a component type and is
  // refused otherwise.
  EXPECT_THROW(Object::Instantiate(proto, nullptr), std::logic_error);
}

TEST(Objects, DestroyingParentAndChildTogetherIsSafe) {
  Log log;  // outlives the runtime, which logs while shutting down
  RuntimeFixture f;
  Object& parent = f.scene->CreateObject("P");
  Object& child = parent.CreateChild("C");
  child.AddComponent<Recorder>(&log);
  // The child is doomed twice, by itself and through its parent, and must still be removed only
  // once.
  Object::Destroy(child);
  Object::Destroy(parent);
  f.Frames(1);
  EXPECT_EQ(f.scene->RootCount(), 0u);
  EXPECT_EQ(log.back(), "OnDestroy");
}

TEST(Objects, FailureEndsOnlyThatStep) {
  Log log;
  Runtime runtime;
  runtime.RegisterScene("S", [](Scene&) {});
  Scene& scene = runtime.LoadSceneNow("S");
  // Created before "Good", so its exception comes up while "Good" is still waiting for its update.
  auto& bad = scene.CreateObject("Bad").AddComponent<Recorder>();
  bad.onUpdate = [] { throw std::runtime_error("boom"); };
  scene.CreateObject("Good").AddComponent<Recorder>(&log);
  runtime.Step(1.0 / 60, 1.0 / 60);
  runtime.Step(1.0 / 60, 2.0 / 60);
  // One failure for each step: a component that throws is not switched off and is updated again in
  // the next frame.
  EXPECT_EQ(runtime.FailureCount(), 2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Update"), 2) << "the loop goes on with the rest of the frame";
}

TEST(Scenes, AsyncLoadCompletesInALaterFrameAndUnloadDestroys) {
  Log log;  // outlives the runtime, which logs while shutting down
  RuntimeFixture f;
  f.runtime.RegisterScene("Menu", [&](Scene& s) { s.CreateObject("MenuRoot").AddComponent<Recorder>(&log); });
  SceneOperation load = f.runtime.LoadSceneAsync("Menu");
  EXPECT_FALSE(load.IsDone());
  EXPECT_EQ(f.runtime.Find("MenuRoot"), nullptr);
  f.Frames(1);
  EXPECT_TRUE(load.IsDone());
  ASSERT_NE(f.runtime.Find("MenuRoot"), nullptr);
  // The frame that completes the load also starts and updates the new objects.
  EXPECT_EQ(log, (Log{"Awake", "OnEnable", "Start", "Update"}));

  SceneOperation unload = f.runtime.UnloadSceneAsync("Menu");
  EXPECT_NE(f.runtime.Find("MenuRoot"), nullptr);
  f.Frames(1);
  EXPECT_TRUE(unload.IsDone());
  EXPECT_FALSE(f.runtime.IsSceneLoaded("Menu"));
  EXPECT_EQ(f.runtime.Find("MenuRoot"), nullptr);
  EXPECT_EQ(log.back(), "OnDestroy");
  EXPECT_TRUE(f.runtime.IsSceneLoaded("Test")) << "the other scene stays";
}

TEST(Scenes, UnknownSceneFails) {
  RuntimeFixture f;
  // The name is checked in the call itself, not in the later frame that would load the scene.
  EXPECT_THROW(f.runtime.LoadSceneAsync("Nowhere"), std::invalid_argument);
}
