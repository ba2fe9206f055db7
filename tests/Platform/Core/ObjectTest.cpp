#include <gtest/gtest.h>

#include "Platform/Core/Changes.h"
#include "Platform/Core/Tween.h"
#include "Platform/CoreTestSupport.h"

using namespace Platform;
using TestSupport::Hooks;
using TestSupport::Recorder;
using TestSupport::RuntimeFixture;
using Log = std::vector<std::string>;

namespace {
// Knows components of other objects, which leave it from their OnDisable and
// OnDestroy; logs its own.
struct Registry : Component {
  Log* log = nullptr;
  std::vector<const Component*> members;

  void Leave(const Component& member, const char* when) {
    std::erase(members, &member);
    log->push_back(std::string("member:") + when);
  }

 protected:
  void OnDisable() override { log->push_back("registry:OnDisable"); }
  void OnDestroy() override { log->push_back("registry:OnDestroy"); }
};

void AddMember(Scene& scene) {
  auto& registry = *Object::Find("Registry")->GetComponent<Registry>();
  auto& member = scene.CreateObject("Member").AddComponent<Hooks>();
  registry.members.push_back(&member);
  member.onDisable = [&registry](Hooks& self) { registry.Leave(self, "OnDisable"); };
  member.onDestroy = [&registry](Hooks& self) { registry.Leave(self, "OnDestroy"); };
}
}  // namespace

TEST(Objects, LifecycleRunsInComponentEngineOrder) {
  Log log;  // outlives the runtime, which logs while shutting down
  RuntimeFixture f;
  Object& o = f.scene->CreateObject("A");
  o.AddComponent<Recorder>(&log);
  EXPECT_EQ(log, (Log{"Awake", "OnEnable"}));
  f.Frames(2);
  EXPECT_EQ(log, (Log{"Awake", "OnEnable", "Start", "Update", "Update"}));
  log.clear();
  o.SetActive(false);
  f.Frames(1);
  o.SetActive(true);
  EXPECT_EQ(log, (Log{"OnDisable", "OnEnable"}));
  log.clear();
  Object::Destroy(o);
  EXPECT_FALSE(log.size()) << "destruction waits for the end of the frame";
  EXPECT_EQ(f.runtime.Find("A"), nullptr) << "a doomed object is no longer found";
  f.Frames(1);
  EXPECT_EQ(log, (Log{"Update", "OnDisable", "OnDestroy"}));
}

TEST(Objects, InactiveObjectWakesOnlyWhenActivated) {
  Log log;  // outlives the runtime, which logs while shutting down
  RuntimeFixture f;
  Object& parent = f.scene->CreateObject("P");
  parent.SetActive(false);
  Object& child = parent.CreateChild("C");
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

TEST(Objects, ActivationSurvivesCallbacksThatChangeTheTree) {
  Log log;  // outlives the runtime, which logs while shutting down
  RuntimeFixture f;
  Object& parent = f.scene->CreateObject("P");
  parent.SetActive(false);
  Object& first = parent.CreateChild("First");
  Object& moved = parent.CreateChild("Moved");
  Object& elsewhere = f.scene->CreateObject("Elsewhere");
  auto& grower = first.AddComponent<Hooks>();
  grower.awake = [&log](Hooks& self) { self.GetObject().AddComponent<Recorder>(&log, "added"); };
  grower.onEnable = [](Hooks& self) {
    for (int i = 0; i < 8; ++i) self.GetObject().GetParent()->CreateChild("Extra");
  };
  grower.onDisable = [&](Hooks&) { moved.SetParent(&elsewhere); };
  auto& movedRecorder = moved.AddComponent<Recorder>(&log, "moved");

  parent.SetActive(true);
  EXPECT_EQ(parent.ChildCount(), 10u);
  EXPECT_EQ(log, (Log{"added:Awake", "added:OnEnable", "moved:Awake", "moved:OnEnable"}));

  log.clear();
  parent.SetActive(false);
  EXPECT_EQ(log, (Log{"added:OnDisable"})) << "a child moved to an active place stays enabled";
  EXPECT_TRUE(movedRecorder.IsActiveAndEnabled());
}

TEST(Objects, WhatDyingObjectsMakeInTheirCallbacksGoesWithThem) {
  Log log;  // outlives the runtime, which logs while shutting down
  RuntimeFixture f;
  Object& o = f.scene->CreateObject("O");
  std::vector<Tween> made;
  float value = 0;
  auto& hooks = o.AddComponent<Hooks>();
  hooks.onDisable = [&](Hooks& self) { made.push_back(Tweens::Scale(self.GetObject(), 0.0f, 0.2)); };
  hooks.onDestroy = [&](Hooks& self) {
    Object& dying = self.GetObject();
    dying.AddComponent<Recorder>(&log, "added");
    dying.CreateChild("Late").AddComponent<Recorder>(&log, "child");
    // A tween that learns its target only after it was made.
    made.push_back(Tweens::To<float>(
                       nullptr, [&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 0.2)
                       .SetTarget(&dying));
  };
  Object::Destroy(o);
  f.Frames(1);
  EXPECT_TRUE(log.empty()) << "nothing made during the teardown wakes";
  EXPECT_EQ(f.runtime.ComponentCount(), 0u);
  for (const Tween& t : made) EXPECT_FALSE(t.IsActive());
  f.Frames(20);  // under AddressSanitizer, any survivor would touch freed memory
  EXPECT_EQ(f.runtime.GetTweens().Count(), 0u);
  EXPECT_EQ(value, 0);
}

TEST(Objects, MovingOutOfOrIntoADoomedParentDecidesTheChildsFate) {
  RuntimeFixture f;
  Object& panel = f.scene->CreateObject("Panel");
  Object& rescued = panel.CreateChild("Rescued");
  Object& queued = panel.CreateChild("Queued");
  Object& joining = f.scene->CreateObject("Joining");
  int rescuedUpdates = 0;
  rescued.AddComponent<Recorder>().onUpdate = [&] { ++rescuedUpdates; };
  Object::Destroy(queued);
  Object::Destroy(panel);
  rescued.SetParent(nullptr);
  queued.SetParent(nullptr);
  joining.SetParent(&panel);
  EXPECT_FALSE(rescued.IsDestroyed());
  EXPECT_TRUE(queued.IsDestroyed()) << "it was destroyed itself, not only with its parent";
  EXPECT_TRUE(joining.IsDestroyed());

  f.Frames(1);
  ASSERT_EQ(f.scene->RootCount(), 1u);
  EXPECT_EQ(&f.scene->GetRoot(0), &rescued);
  EXPECT_EQ(f.runtime.Find("Rescued"), &rescued);
  Object::Destroy(rescued);
  f.Frames(1);
  EXPECT_EQ(f.scene->RootCount(), 0u);
  const int updates = rescuedUpdates;
  f.Frames(1);
  EXPECT_EQ(rescuedUpdates, updates);

  // Once its OnDisable and OnDestroy run, an object stays where it dies.
  f.runtime.SetRethrowFailures(false);
  Object& leaving = f.scene->CreateObject("Leaving");
  leaving.AddComponent<Hooks>().onDisable = [](Hooks& self) { self.GetObject().SetParent(nullptr); };
  Object& keeper = f.scene->CreateObject("Keeper");
  leaving.SetParent(&keeper);
  Object::Destroy(keeper);
  f.Frames(1);
  EXPECT_EQ(f.runtime.FailureCount(), 1);
  EXPECT_EQ(f.scene->RootCount(), 0u);
}

TEST(Objects, WorldTransformComposesParents) {
  RuntimeFixture f;
  Object& parent = f.scene->CreateObject("P");
  parent.transform.localPosition = {10, 0, 0};
  parent.transform.localScale = {2, 2, 1};
  parent.transform.localRotationZ = 90;
  Object& child = parent.CreateChild("C");
  child.transform.localPosition = {1, 0, 0};
  const Vec3 w = child.GetWorldPosition();
  EXPECT_NEAR(w.x, 10, 1e-5);
  EXPECT_NEAR(w.y, 2, 1e-5);
  child.SetWorldPosition({10, -4, 0});
  EXPECT_NEAR(child.transform.localPosition.x, -2, 1e-5);
  EXPECT_NEAR(child.transform.localPosition.y, 0, 1e-5);
}

TEST(Objects, ActiveInHierarchyFollowsEverySwitchAndMove) {
  RuntimeFixture f;
  Object& a = f.scene->CreateObject("A");
  Object& b = f.scene->CreateObject("B");
  Object& child = a.CreateChild("Child");
  Object& grandchild = child.CreateChild("Grandchild");
  // Each step is asked after the one before was answered, so that an
  // answer kept from before a change would show.
  EXPECT_TRUE(grandchild.ActiveInHierarchy());
  a.SetActive(false);
  EXPECT_FALSE(grandchild.ActiveInHierarchy());
  EXPECT_TRUE(b.ActiveInHierarchy());
  child.SetParent(&b);
  EXPECT_TRUE(grandchild.ActiveInHierarchy()) << "moved out from under the switched-off parent";
  b.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  grandchild.SetParent(nullptr);
  EXPECT_TRUE(grandchild.ActiveInHierarchy()) << "a root of its own";
  grandchild.SetParent(&a);
  EXPECT_FALSE(grandchild.ActiveInHierarchy());
  // A copy of a switched-off object is off, though new.
  grandchild.SetActive(false);
  a.SetActive(true);
  Object& copy = Object::Instantiate(grandchild, &a);
  EXPECT_FALSE(copy.ActiveInHierarchy());
  EXPECT_TRUE(a.ActiveInHierarchy());
}

// Quiet frames call the updates the last frame called without asking each
// component again; a switch made by an update must still count for the
// components after it in the same frame, as it does in a busy one.
TEST(Objects, AnUpdateThatSwitchesOthersAfterQuietFramesCountsInTheSameFrame) {
  Log log;  // outlives the runtime, which logs while shutting down
  RuntimeFixture f;
  Object& a = f.scene->CreateObject("A");
  Object& b = f.scene->CreateObject("B");
  Object& c = f.scene->CreateObject("C");
  Object& d = f.scene->CreateObject("D");
  auto& first = a.AddComponent<Recorder>(&log, "a");
  auto& second = b.AddComponent<Recorder>(&log, "b");
  c.AddComponent<Recorder>(&log, "c");
  d.AddComponent<Recorder>(&log, "d");
  // Awake, but switched off before its Start.
  Object& e = f.scene->CreateObject("E");
  e.AddComponent<Recorder>(&log, "e");
  e.SetActive(false);
  f.Frames(1);
  d.SetActive(false);
  log.clear();
  f.Frames(3);
  EXPECT_EQ(log, (Log{"a:Update", "b:Update", "c:Update", "a:Update", "b:Update", "c:Update", "a:Update",
                      "b:Update", "c:Update"}));
  log.clear();
  first.onUpdate = [&] {
    c.SetActive(false);
    d.SetActive(true);
    second.SetEnabled(false);
    first.onUpdate = nullptr;
  };
  f.Frames(1);
  EXPECT_EQ(log, (Log{"a:Update", "c:OnDisable", "d:OnEnable", "b:OnDisable", "d:Update"}));
  log.clear();
  f.Frames(2);
  EXPECT_EQ(log, (Log{"a:Update", "d:Update", "a:Update", "d:Update"}));
  log.clear();
  first.onUpdate = [&] {
    e.SetActive(true);
    first.onUpdate = nullptr;
  };
  f.Frames(2);
  EXPECT_EQ(log, (Log{"a:Update", "e:OnEnable", "d:Update", "e:Start", "a:Update", "d:Update", "e:Update"}));
}

// Rests until a change after every update.
class Rester : public Recorder {
 public:
  using Recorder::Recorder;

 protected:
  void Update() override {
    Recorder::Update();
    RestUntilChange();
  }
};

// A component resting until a change is passed by while nothing changes,
// and called again in the first frame after any change: one made between
// frames, the player's input, one made by another's update before it in
// the same frame or after it, and one of its own.
TEST(Objects, AComponentRestingUntilAChangeIsCalledAgainAfterAnyChange) {
  Log log;
  RuntimeFixture f;
  auto& before = f.scene->CreateObject("A").AddComponent<Recorder>(&log, "a");
  auto& rester = f.scene->CreateObject("B").AddComponent<Rester>(&log, "b");
  auto& after = f.scene->CreateObject("C").AddComponent<Recorder>(&log, "c");
  // The starts of the first frame change the list of those due again.
  f.Frames(2);
  // Each frame's updates, one string a frame.
  const auto frames = [&](int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
      log.clear();
      f.Frames(1);
      std::string names;
      for (const std::string& line : log) names += line.substr(0, 1);
      out.push_back(names);
    }
    return out;
  };
  using Frames = std::vector<std::string>;
  EXPECT_EQ(frames(3), (Frames{"ac", "ac", "ac"}));

  Changes::Bump();
  EXPECT_EQ(frames(2), (Frames{"abc", "ac"}));

  f.runtime.GetInput().BeginFrame();
  f.runtime.GetInput().FeedKeyDown(Key::A);
  f.runtime.GetInput().FeedKeyUp(Key::A);
  log.clear();
  f.runtime.Step(RuntimeFixture::kFrame, f.runtime.GetTime().RealTimeSinceStartup() + RuntimeFixture::kFrame);
  EXPECT_EQ(log, (Log{"a:Update", "b:Update", "c:Update"}));
  EXPECT_EQ(frames(1), (Frames{"ac"}));

  // A change before it in the pass: called in that frame, and once more in
  // the next, where the frame's kept list is made anew.
  before.onUpdate = [&] {
    Changes::Bump();
    before.onUpdate = nullptr;
  };
  EXPECT_EQ(frames(3), (Frames{"abc", "abc", "ac"}));

  // A change after it: it has rested through that frame and wakes in the next.
  after.onUpdate = [&] {
    Changes::Bump();
    after.onUpdate = nullptr;
  };
  EXPECT_EQ(frames(3), (Frames{"ac", "abc", "ac"}));

  // Its own change leaves it awake for the next frame.
  int own = 2;
  rester.onUpdate = [&] {
    if (own-- > 0) Changes::Bump();
  };
  Changes::Bump();
  EXPECT_EQ(frames(4), (Frames{"abc", "abc", "abc", "ac"}));

  // Switched off and on again, it is called as a woken one is.
  rester.SetEnabled(false);
  rester.SetEnabled(true);
  EXPECT_EQ(frames(2), (Frames{"abc", "ac"}));
}

TEST(Objects, WorldMatricesFrozenForADrawAreWorkedOutAgainAfterIt) {
  RuntimeFixture f;
  Object& parent = f.scene->CreateObject("P");
  Object& child = parent.CreateChild("C");
  child.transform.localPosition = {1, 0, 0};
  {
    const Object::FrozenTransforms frozen;
    EXPECT_NEAR(child.GetWorldPosition().x, 1, 1e-5);
    EXPECT_NEAR(child.GetWorldPosition().x, 1, 1e-5);
  }
  parent.transform.localPosition = {5, 0, 0};
  EXPECT_NEAR(child.GetWorldPosition().x, 6, 1e-5) << "moved after the freeze";
  const Object::FrozenTransforms frozen;
  EXPECT_NEAR(child.GetWorldPosition().x, 6, 1e-5) << "a new freeze keeps nothing of the last";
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
  EXPECT_EQ(log, (Log{"root:Awake", "root:OnEnable", "inner:Awake", "inner:OnEnable"}));
  EXPECT_EQ(copy.GetParent(), &holder);
  EXPECT_EQ(copy.transform.localScale.x, 3);
  ASSERT_NE(copy.FindChild("Inner"), nullptr);
  EXPECT_NE(copy.FindChild("Inner")->GetComponent<Recorder>(),
            proto.FindChild("Inner")->GetComponent<Recorder>());
}

TEST(Objects, ComponentsWithoutCopyRefuseTemplates) {
  RuntimeFixture f;
  struct Plain : Component {};
  Object& proto = f.scene->CreateObject("Proto");
  proto.AddComponent<Plain>();
  EXPECT_THROW(Object::Instantiate(proto, nullptr), std::logic_error);
}

TEST(Objects, DestroyingParentAndChildTogetherIsSafe) {
  Log log;  // outlives the runtime, which logs while shutting down
  RuntimeFixture f;
  Object& parent = f.scene->CreateObject("P");
  Object& child = parent.CreateChild("C");
  child.AddComponent<Recorder>(&log);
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
  auto& bad = scene.CreateObject("Bad").AddComponent<Recorder>();
  bad.onUpdate = [] { throw std::runtime_error("boom"); };
  scene.CreateObject("Good").AddComponent<Recorder>(&log);
  runtime.Step(1.0 / 60, 1.0 / 60);
  runtime.Step(1.0 / 60, 2.0 / 60);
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
  EXPECT_FALSE(load.Failed());
  ASSERT_NE(f.runtime.Find("MenuRoot"), nullptr);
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
  EXPECT_THROW(f.runtime.LoadSceneAsync("Nowhere"), std::invalid_argument);
}

TEST(Scenes, FailedBuildLeavesNothingBehind) {
  Log log;  // outlives the runtime, which logs while shutting down
  RuntimeFixture f;
  f.runtime.SetRethrowFailures(false);
  f.runtime.RegisterScene("Broken", [&](Scene& s) {
    s.CreateObject("First").AddComponent<Recorder>(&log);
    s.CreateObject("Second").CreateChild("Inner").AddComponent<Recorder>(&log);
    throw std::runtime_error("missing level");
  });
  SceneOperation load = f.runtime.LoadSceneAsync("Broken");
  f.Frames(2);
  EXPECT_TRUE(load.IsDone());
  EXPECT_TRUE(load.Failed());
  EXPECT_EQ(f.runtime.FailureCount(), 1);
  EXPECT_FALSE(f.runtime.IsSceneLoaded("Broken"));
  EXPECT_EQ(f.runtime.LoadedScenes().size(), 1u);

  EXPECT_THROW(f.runtime.LoadSceneNow("Broken"), std::runtime_error);
  EXPECT_FALSE(f.runtime.IsSceneLoaded("Broken"));
  EXPECT_EQ(f.runtime.Find("First"), nullptr);
  f.Frames(2);
  EXPECT_TRUE(log.empty()) << "no part of a failed scene wakes";
  EXPECT_EQ(f.runtime.ComponentCount(), 0u);
}

// Needs a target wired by the scene; a spare may stay empty.
struct Follower : Cloneable<Follower> {
  Object* target = nullptr;
  Object* spare = nullptr;
  void RequireReferences(RequiredReferences& required) const override { required.Require("target", target); }
};

TEST(Scenes, AMissingRequiredReferenceStopsTheBuildNamingObjectAndField) {
  Log log;
  RuntimeFixture f;
  f.runtime.RegisterScene("Wired", [&](Scene& s) {
    Object& leader = s.CreateObject("Leader");
    s.CreateObject("Follower").AddComponent<Follower>().target = &leader;
  });
  f.runtime.RegisterScene("Unwired", [&](Scene& s) {
    s.CreateObject("Root").AddComponent<Recorder>(&log);
    Object& templates = s.CreateObject("Templates");
    templates.SetActive(false);
    templates.CreateChild("Cell").AddComponent<Follower>();
    s.CreateObject("Follower").AddComponent<Follower>().target = &templates;
  });

  EXPECT_NO_THROW(f.runtime.LoadSceneNow("Wired"));
  try {
    f.runtime.LoadSceneNow("Unwired");
    ADD_FAILURE() << "the unwired scene was built";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "scene 'Unwired' is not wired: object 'Templates/Cell' has no target");
  }
  EXPECT_FALSE(f.runtime.IsSceneLoaded("Unwired"));
  f.Frames(2);
  EXPECT_EQ(f.runtime.Find("Root"), nullptr);
  EXPECT_TRUE(log.empty()) << "no part of an unwired scene wakes";
}

// A component leaving a registry in another root must find it whole, be
// it at an unload or at the shutdown (where the start-up scene's
// application-wide objects are the last to go).
TEST(Scenes, TeardownRunsEveryCallbackBeforeAnythingIsFreed) {
  Log log;  // outlives the runtime, which logs while shutting down
  RuntimeFixture f;
  const auto addRegistry = [&log](Scene& s) {
    s.CreateObject("Registry").AddComponent<Registry>().log = &log;
  };
  f.runtime.RegisterScene("Menu", [&](Scene& s) {
    addRegistry(s);
    AddMember(s);
  });
  f.runtime.RegisterScene("App", addRegistry);
  f.runtime.RegisterScene("Game", AddMember);

  f.runtime.LoadSceneAsync("Menu");
  f.Frames(1);
  f.runtime.UnloadSceneAsync("Menu");
  f.Frames(1);
  EXPECT_EQ(log, (Log{"registry:OnDisable", "member:OnDisable", "registry:OnDestroy", "member:OnDestroy"}));

  log.clear();
  f.runtime.LoadSceneNow("App");
  f.runtime.LoadSceneNow("Game");
  f.Frames(1);
  f.runtime.Shutdown();
  EXPECT_EQ(log, (Log{"member:OnDisable", "registry:OnDisable", "member:OnDestroy", "registry:OnDestroy"}));
  EXPECT_EQ(f.runtime.ComponentCount(), 0u);
}
