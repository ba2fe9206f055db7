#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_set>
#include <vector>

#include "Platform/Core/Input.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/Tween.h"

namespace Platform {

class Component;

// Progress of a scene load or unload; done in a later frame, never in the
// frame it was asked for.
class SceneOperation {
 public:
  bool IsDone() const { return state_ && state_->done; }
  // Done, but the scene's build threw: the scene is not loaded.
  bool Failed() const { return state_ && state_->failed; }
  explicit operator bool() const { return static_cast<bool>(state_); }

 private:
  friend class Runtime;
  struct State {
    bool done = false;
    bool failed = false;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// The frame loop and everything it owns: scenes, time, input, tweens, and
// the state the modules above keep for it. One runtime is current at a time;
// backends drive it one Step per frame.
class Runtime {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  // The runtime at work: the one whose Step, scene build, shutdown or drawing
  // is under way, and outside those the newest one alive. It is how a Get()
  // and the modules' per-runtime state find their runtime when two share the
  // process.
  static Runtime& Current();
  static Runtime* CurrentOrNull();
  // Makes a runtime current while it lives; for work on a runtime's objects
  // from outside its own calls (drawing it, or building objects by hand
  // while another runtime is newer).
  class Working {
   public:
    explicit Working(Runtime& runtime);
    ~Working();
    Working(const Working&) = delete;
    Working& operator=(const Working&) = delete;

   private:
    Runtime* outer_;
  };

  // ---- State of the modules above ----
  // What a module above keeps per runtime (its registries, the lists its
  // drawing reuses), one object of each type, made at first use. It goes
  // after every scene, so that components still find it as they go.
  template <class T>
  T& ModuleState() {
    // Asked for many times a frame (the text engine by every label), among
    // a handful of types: the same type's info is most often the same object.
    for (const auto& slot : moduleStates_) {
      if (&slot->Type() == &typeid(T)) return static_cast<ModuleSlot<T>&>(*slot).value;
    }
    for (const auto& slot : moduleStates_) {
      if (slot->Type() == typeid(T)) return static_cast<ModuleSlot<T>&>(*slot).value;
    }
    moduleStates_.push_back(std::make_unique<ModuleSlot<T>>());
    return static_cast<ModuleSlot<T>&>(*moduleStates_.back()).value;
  }

  // ---- Scenes ----
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  // Builds a scene at once; for the start-up scene, before the first frame.
  // When the build throws, the exception passes on and the half-built scene
  // never wakes: it is gone at the end of the frame.
  Scene& LoadSceneNow(const std::string& name);
  // Additive load that completes in the next frame.
  SceneOperation LoadSceneAsync(const std::string& name);
  SceneOperation UnloadSceneAsync(const std::string& name);
  Scene* GetScene(std::string_view name) const;
  bool IsSceneLoaded(std::string_view name) const { return GetScene(name) != nullptr; }
  std::vector<Scene*> LoadedScenes() const;
  Object* Find(std::string_view name) const;

  // ---- The frame ----
  // One frame: time, scene loads, Start and Update, sequences, tweens, the
  // queued actions, then the end-of-frame destruction. Input must already
  // hold this frame's events.
  void Step(double deltaTime, double realTime);
  // Destroys every scene, calling OnDisable and OnDestroy; no object is
  // freed before every callback has run.
  void Shutdown();

  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  Input& GetInput() { return input_; }
  const Input& GetInput() const { return input_; }
  Screen& GetScreen() { return screen_; }
  const Screen& GetScreen() const { return screen_; }
  TweenManager& GetTweens() { return tweens_; }

  // Runs on the main thread at the end of the current (or next) frame's
  // updates. Only for main-thread callers; other threads go through the
  // game's executor.
  void RunLater(std::function<void()> action) { later_.push_back(std::move(action)); }

  // Work that a run without a player should see to its end before it stops
  // (web requests in flight, say): a headless run goes on stepping frames,
  // without input, while any holder reports it still busy. A window quits
  // at once. Each holder must end its work in bounded time.
  void HoldExit(const void* holder, std::function<bool()> busy) { exitHolds_[holder] = std::move(busy); }
  void ReleaseExit(const void* holder) { exitHolds_.erase(holder); }
  bool ExitHeld() const;

  void RequestQuit(int exitCode = 0) {
    quitRequested_ = true;
    exitCode_ = exitCode;
  }
  bool QuitRequested() const { return quitRequested_; }
  int ExitCode() const { return exitCode_; }

  // A failure that escapes a component's step, a sequence's step or a queued
  // action ends that step only and is printed on standard error; tests set
  // rethrow so that none passes unseen.
  void SetRethrowFailures(bool rethrow) { rethrow_ = rethrow; }
  void ReportFailure(std::exception_ptr error, std::string_view where);
  int FailureCount() const { return failures_; }

  // ---- For Object and Component ----
  void Register(Component& component);
  void Destroy(Object& object);
  // Components added while a batch is open wake together when it closes, so
  // that a scene or a copy is whole before any Awake runs.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();
  void Activate(Component& component);
  // A component started its first sequence: the frame must visit it.
  void SequencesStarted() { busyStale_ = true; }
  size_t ComponentCount() const;

 private:
  void CompleteSceneOperations();
  void RunStartAndUpdate();
  const std::vector<Component*>& Busy();
  // The positions in busy_ of those a pass calls while nothing changes.
  struct DueList {
    std::vector<size_t> at;
    // Of those in at, the ones resting until a change (the update pass's).
    std::vector<char> resting;
    uint64_t busyBuild = 0, changes = 0, hierarchy = 0;
  };
  bool Current(const DueList& list) const;
  // Calls call(c) for each of the first count busy components for which
  // due(c) holds when its turn comes, as a walk over them all would, but
  // those that rest until a change while none came. call returns whether
  // the component asked to rest.
  template <class Due, class Call>
  void Pass(DueList& list, size_t count, Due due, Call call);
  void RunSequences();
  void RunLaterActions();
  void DestroyPending();
  void TearDown(const std::vector<Object*>& roots);
  void Guard(const std::function<void()>& step, std::string_view where);

  struct ModuleSlotBase {
    virtual ~ModuleSlotBase() = default;
    virtual const std::type_info& Type() const = 0;
  };
  template <class T>
  struct ModuleSlot final : ModuleSlotBase {
    const std::type_info& Type() const override { return typeid(T); }
    T value;
  };
  // First, so that it goes last: the scenes' components leave its registries.
  std::vector<std::unique_ptr<ModuleSlotBase>> moduleStates_;

  Time time_;
  Input input_;
  Screen screen_;
  Screen shownScreen_;  // as the last frame found it
  TweenManager tweens_;

  std::map<std::string, SceneBuilder, std::less<>> builders_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  struct PendingScene {
    std::string name;
    bool load;
    std::shared_ptr<SceneOperation::State> state;
    uint64_t askedFrame;
  };
  std::vector<PendingScene> pendingScenes_;

  std::vector<Component*> components_;
  // Those of components_, in their order, that have anything to do in a
  // frame: a Start to run, an Update of their own or sequences. Most have
  // none, and a frame would otherwise visit them all three times.
  std::vector<Component*> busy_;
  bool busyStale_ = true;
  uint64_t busyBuild_ = 0;     // counts the builds of busy_
  bool busyUnstarted_ = true;  // busy_ holds one that has not started
  // A frame in which nothing was switched, enabled, started or made calls
  // the same components as the last, and finds them without walking busy_:
  // idle frames would otherwise spend most of their time there.
  DueList starting_, updating_, sequencing_;
  std::vector<Component*> pendingAwake_;
  int batchDepth_ = 0;
  std::vector<Object*> toDestroy_;
  bool unloadsPending_ = false;  // a scene is unloading, perhaps without roots
  std::vector<std::function<void()>> later_;
  std::map<const void*, std::function<bool()>> exitHolds_;

  bool rethrow_ = false;
  int failures_ = 0;
  bool quitRequested_ = false;
  int exitCode_ = 0;
  // The runtime made before this one, for Current once this one is gone.
  Runtime* previous_ = nullptr;
};

}  // namespace Platform
