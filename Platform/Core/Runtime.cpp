#include "Platform/Core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <iostream>
#include <stdexcept>
#include <utility>

#include "Platform/Core/Changes.h"
#include "Platform/Core/Component.h"

namespace Platform {
namespace {
// The newest runtime alive; each remembers the one before it. Not state of
// any one runtime: it is how a Get() finds its scene (see Current).
Runtime* g_current = nullptr;
// The runtime whose own work is under way (a Working scope), when there is one.
Runtime* g_working = nullptr;

template <class F>
void Guarded(Runtime& runtime, std::string_view where, F&& step) {
  try {
    step();
  } catch (...) { runtime.ReportFailure(std::current_exception(), where); }
}

void CollectSubtree(Object& object, std::vector<Object*>& out) {
  out.push_back(&object);
  for (size_t i = 0; i < object.ChildCount(); ++i) CollectSubtree(object.GetChild(i), out);
}

std::string PathOf(const Object& object) {
  const Object* parent = object.GetParent();
  return parent ? PathOf(*parent) + "/" + object.GetName() : object.GetName();
}

// Stops the build of a scene whose assembly left a required reference
// empty: better now, with a name, than at the first use deep in a frame.
// Inactive objects and templates are checked too.
void CheckReferences(const Scene& scene) {
  std::string faults;
  std::vector<Object*> objects;
  for (size_t i = 0; i < scene.RootCount(); ++i) CollectSubtree(scene.GetRoot(i), objects);
  for (const Object* object : objects) {
    for (const auto& component : object->Components()) {
      RequiredReferences required;
      component->RequireReferences(required);
      for (const std::string& field : required.Missing()) {
        faults += (faults.empty() ? "" : "; ") + ("object '" + PathOf(*object) + "' has no " + field);
      }
    }
  }
  if (!faults.empty()) throw std::logic_error("scene '" + scene.GetName() + "' is not wired: " + faults);
}
}  // namespace

namespace detail {
uint64_t CurrentFrame() { return Runtime::Current().GetTime().FrameCount(); }
double CurrentTime() { return Runtime::Current().GetTime().Now(); }
}  // namespace detail

Runtime::Runtime() : previous_(g_current) { g_current = this; }

Runtime::~Runtime() {
  Shutdown();
  // Runtimes may go in any order: the one made after this one now follows
  // the one before it.
  if (g_current == this) {
    g_current = previous_;
  } else {
    for (Runtime* r = g_current; r; r = r->previous_) {
      if (r->previous_ == this) {
        r->previous_ = previous_;
        break;
      }
    }
  }
  if (g_working == this) g_working = nullptr;
}

Runtime& Runtime::Current() {
  Runtime* current = CurrentOrNull();
  if (!current) throw std::logic_error("No runtime is running");
  return *current;
}

Runtime* Runtime::CurrentOrNull() { return g_working ? g_working : g_current; }

Runtime::Working::Working(Runtime& runtime) : outer_(g_working) { g_working = &runtime; }

Runtime::Working::~Working() { g_working = outer_; }

// ---- Scenes ----

void Runtime::RegisterScene(std::string name, SceneBuilder builder) {
  builders_[std::move(name)] = std::move(builder);
}

bool Runtime::HasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

Scene& Runtime::LoadSceneNow(const std::string& name) {
  const Working working(*this);
  auto it = builders_.find(name);
  if (it == builders_.end()) throw std::invalid_argument("Unknown scene " + name);
  scenes_.push_back(std::make_unique<Scene>(name, *this));
  Scene& scene = *scenes_.back();
  BeginBatch();
  try {
    it->second(scene);
    CheckReferences(scene);
  } catch (...) {
    // Nothing of a half-built scene wakes; it goes at the end of the frame.
    std::erase_if(pendingAwake_, [&](Component* c) { return &c->GetObject().GetScene() == &scene; });
    scene.unloading_ = true;
    unloadsPending_ = true;
    for (size_t i = 0; i < scene.RootCount(); ++i) Destroy(scene.GetRoot(i));
    EndBatch();
    throw;
  }
  EndBatch();
  return scene;
}

SceneOperation Runtime::LoadSceneAsync(const std::string& name) {
  if (!HasScene(name)) throw std::invalid_argument("Unknown scene " + name);
  SceneOperation op;
  pendingScenes_.push_back({name, true, op.state_, time_.FrameCount()});
  return op;
}

SceneOperation Runtime::UnloadSceneAsync(const std::string& name) {
  SceneOperation op;
  pendingScenes_.push_back({name, false, op.state_, time_.FrameCount()});
  return op;
}

Scene* Runtime::GetScene(std::string_view name) const {
  for (const auto& scene : scenes_) {
    if (scene->GetName() == name && !scene->IsUnloading()) return scene.get();
  }
  return nullptr;
}

std::vector<Scene*> Runtime::LoadedScenes() const {
  std::vector<Scene*> out;
  for (const auto& scene : scenes_) {
    if (!scene->IsUnloading()) out.push_back(scene.get());
  }
  return out;
}

Object* Runtime::Find(std::string_view name) const {
  for (const auto& scene : scenes_) {
    if (scene->IsUnloading()) continue;
    if (Object* found = scene->Find(name)) return found;
  }
  return nullptr;
}

void Runtime::CompleteSceneOperations() {
  std::vector<PendingScene> due;
  std::erase_if(pendingScenes_, [&](PendingScene& p) {
    if (p.askedFrame >= time_.FrameCount()) return false;
    due.push_back(std::move(p));
    return true;
  });
  if (!due.empty()) Changes::Bump();
  for (auto& p : due) {
    if (p.load) {
      try {
        LoadSceneNow(p.name);
      } catch (...) {
        p.state->failed = true;
        p.state->done = true;
        ReportFailure(std::current_exception(), "scene load");
      }
    } else if (Scene* scene = GetScene(p.name)) {
      // Every root goes in one teardown, so that no root is freed while the
      // others' OnDisable and OnDestroy may still use it.
      scene->unloading_ = true;
      unloadsPending_ = true;
      for (size_t i = 0; i < scene->RootCount(); ++i) Destroy(scene->GetRoot(i));
    }
    p.state->done = true;
  }
}

// ---- The frame ----

void Runtime::Step(double deltaTime, double realTime) {
  const Working working(*this);
  time_.Advance(deltaTime, realTime);
  // What the player did, and a screen of another size, may change anything.
  if (input_.Active() || !(screen_ == shownScreen_)) Changes::Bump();
  shownScreen_ = screen_;
  CompleteSceneOperations();
  RunStartAndUpdate();
  RunSequences();
  tweens_.Update(deltaTime, time_.FrameCount(),
                 [this](std::exception_ptr e) { ReportFailure(e, "tween callback"); });
  RunLaterActions();
  DestroyPending();
}

const std::vector<Component*>& Runtime::Busy() {
  if (!busyStale_) return busy_;
  busyStale_ = false;
  ++busyBuild_;
  busy_.clear();
  busyUnstarted_ = false;
  for (Component* c : components_) {
    // One not yet woken neither starts nor updates: it joins when Activate
    // wakes it.
    if (c && c->awoken_ && (!c->started_ || c->updates_ || !c->sequences_.empty())) {
      busy_.push_back(c);
      busyUnstarted_ = busyUnstarted_ || !c->started_;
    }
  }
  return busy_;
}

// Whether a component is due for a pass depends only on its flags and its
// objects' activity, and every change of those bumps the change count or
// the hierarchy's version, or makes busy_ anew.
bool Runtime::Current(const DueList& list) const {
  return list.busyBuild == busyBuild_ && list.changes == Changes::Count() &&
         list.hierarchy == Object::HierarchyVersion();
}

template <class Due, class Call>
void Runtime::Pass(DueList& list, size_t count, Due due, Call call) {
  if (!Current(list)) {
    list.at.clear();
    for (size_t i = 0; i < count; ++i) {
      if (due(busy_[i])) list.at.push_back(i);
    }
    // A change wakes every one that rested.
    list.resting.assign(list.at.size(), 0);
    list.busyBuild = busyBuild_;
    list.changes = Changes::Count();
    list.hierarchy = Object::HierarchyVersion();
  }
  // While nothing changes, the list holds exactly those due; after the
  // first change the rest of the pass asks each one in turn.
  size_t next = 0;
  for (size_t k = 0; k < list.at.size(); ++k) {
    if (!Current(list)) break;
    const size_t at = list.at[k];
    next = at + 1;
    if (list.resting[k]) continue;
    assert(busy_[at]->IsActiveAndEnabled());
    // A change made in the same pass, by this update or a later one, makes
    // the list anew in the next frame, and that wakes it.
    if (call(busy_[at])) list.resting[k] = 1;
  }
  if (Current(list)) return;
  for (size_t i = next; i < count; ++i) {
    if (due(busy_[i])) call(busy_[i]);
  }
}

void Runtime::RunStartAndUpdate() {
  // Components that join during the pass wait for the next frame.
  const std::vector<Component*>& busy = Busy();
  // Nothing rebuilds the list while a pass runs, and those that join
  // during it wait for the next frame.
  const size_t count = busy.size();
  // Once started, a component stays started: a list without one that has
  // not has nothing to start. One switched off before its Start waits in
  // the list, and the kept list of those due spares the walk past it.
  if (busyUnstarted_) {
    Pass(
        starting_, count,
        [](const Component* c) { return !c->started_ && c->awoken_ && c->IsActiveAndEnabled(); },
        [this](Component* c) {
          c->started_ = true;
          busyStale_ = true;
          Changes::Bump();
          Guarded(*this, "Start", [c] { c->Start(); });
          return false;
        });
  }
  Pass(
      updating_, count,
      [](const Component* c) { return c->started_ && c->updates_ && c->IsActiveAndEnabled(); },
      [this](Component* c) {
        Guarded(*this, "Update", [c] { c->Update(); });
        if (!c->updates_) busyStale_ = true;
        return std::exchange(c->rests_, false);
      });
}

void Runtime::RunSequences() {
  const uint64_t frame = time_.FrameCount();
  const size_t count = Busy().size();
  // A sequence stopped by another's step leaves no change behind, so each
  // is asked whether it still has any.
  Pass(
      sequencing_, count,
      [](const Component* c) { return !c->sequences_.empty() && c->IsActiveAndEnabled(); },
      [frame](Component* c) {
        if (!c->sequences_.empty()) c->ResumeSequences(frame);
        return false;
      });
}

bool Runtime::ExitHeld() const {
  for (const auto& [holder, busy] : exitHolds_) {
    if (busy()) return true;
  }
  return false;
}

void Runtime::RunLaterActions() {
  auto actions = std::move(later_);
  later_.clear();
  if (!actions.empty()) Changes::Bump();
  for (auto& action : actions) Guarded(*this, "queued action", action);
}

void Runtime::Shutdown() {
  const Working working(*this);
  pendingScenes_.clear();
  // One teardown for all scenes, the latest loaded first: the start-up
  // scene's application-wide objects see the others go. Callbacks that load
  // a scene or make roots bring another round.
  while (!scenes_.empty()) {
    for (auto& scene : scenes_) scene->unloading_ = true;
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
      for (size_t i = 0; i < (*it)->RootCount(); ++i) Destroy((*it)->GetRoot(i));
    }
    // Only a teardown cut short by a rethrown failure leaves roots that
    // cannot be queued again; they are freed as they are.
    if (toDestroy_.empty()) break;
    DestroyPending();
  }
  scenes_.clear();
  components_.clear();
  busy_.clear();
  busyStale_ = true;
  pendingAwake_.clear();
  tweens_.KillAll();
  later_.clear();
}

void Runtime::ReportFailure(std::exception_ptr error, std::string_view where) {
  ++failures_;
  if (rethrow_) std::rethrow_exception(error);
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::cerr << "error in " << where << ": " << e.what() << '\n';
  } catch (...) { std::cerr << "error in " << where << ": unknown failure\n"; }
}

// ---- Components and objects ----

void Runtime::Register(Component& component) {
  components_.push_back(&component);
  busyStale_ = true;
  if (batchDepth_ > 0) {
    pendingAwake_.push_back(&component);
  } else {
    Activate(component);
  }
}

void Runtime::EndBatch() {
  if (--batchDepth_ > 0) return;
  auto pending = std::move(pendingAwake_);
  pendingAwake_.clear();
  for (Component* c : pending) Activate(*c);
}

void Runtime::Activate(Component& c) {
  if (c.destroyed_ || c.object_->tearingDown_ || !c.object_->ActiveInHierarchy()) return;
  Changes::Bump();
  busyStale_ = true;
  if (!c.awoken_) {
    if (batchDepth_ > 0) return;  // wakes when the batch closes
    c.awoken_ = true;
    Guarded(*this, "Awake", [&c] { c.Awake(); });
  }
  if (c.enabled_ && !c.enableCalled_ && !c.destroyed_ && c.object_->ActiveInHierarchy()) {
    c.enableCalled_ = true;
    Guarded(*this, "OnEnable", [&c] { c.OnEnable(); });
  }
}

size_t Runtime::ComponentCount() const {
  return static_cast<size_t>(
      std::count_if(components_.begin(), components_.end(), [](Component* c) { return c != nullptr; }));
}

void Runtime::Destroy(Object& object) {
  if (object.destroyQueued_ || object.tearingDown_) return;
  object.destroyQueued_ = true;
  object.MarkDestroyed();
  toDestroy_.push_back(&object);
}

void Runtime::DestroyPending() {
  // Most frames destroy nothing, and the lists are long.
  if (toDestroy_.empty() && !unloadsPending_) return;
  unloadsPending_ = false;
  while (!toDestroy_.empty()) {
    auto batch = std::move(toDestroy_);
    toDestroy_.clear();
    // An object queued together with one of its ancestors goes with it.
    std::unordered_set<Object*> queued(batch.begin(), batch.end());
    std::vector<Object*> roots;
    for (Object* o : batch) {
      bool underQueued = false;
      for (Object* p = o->GetParent(); p && !underQueued; p = p->GetParent())
        underQueued = queued.count(p) > 0;
      if (!underQueued) roots.push_back(o);
    }
    TearDown(roots);
  }
  std::erase(components_, nullptr);
  std::erase_if(scenes_,
                [](const std::unique_ptr<Scene>& s) { return s->IsUnloading() && s->RootCount() == 0; });
}

// Every OnDisable, then every OnDestroy of the batch, and only then is
// anything freed: a callback may still use any object of the batch.
void Runtime::TearDown(const std::vector<Object*>& roots) {
  std::vector<Object*> objects;
  // Callbacks may give the dying objects new components and children, or
  // move living objects under them: each round collects again, until a
  // round finds nothing that has not had its callbacks.
  for (;;) {
    objects.clear();
    for (Object* root : roots) CollectSubtree(*root, objects);
    std::vector<Component*> fresh;
    for (Object* o : objects) {
      o->tearingDown_ = true;
      o->destroyed_ = true;
      for (const auto& c : o->components_) {
        if (!c->destroyed_) fresh.push_back(c.get());
      }
    }
    // Also stops what the last round's callbacks started.
    tweens_.KillTouching(std::unordered_set<const Object*>(objects.begin(), objects.end()));
    if (fresh.empty()) break;
    for (Component* c : fresh) c->StopAllSequences();
    for (Component* c : fresh) {
      if (!c->enableCalled_) continue;
      c->enableCalled_ = false;
      Guarded(*this, "OnDisable", [c] { c->OnDisable(); });
    }
    for (Component* c : fresh) {
      if (c->awoken_) Guarded(*this, "OnDestroy", [c] { c->OnDestroy(); });
      c->destroyed_ = true;
      // Sequences started by the callbacks die while the component is whole.
      c->StopAllSequences();
    }
  }

  std::unordered_set<const Component*> dying;
  for (Object* o : objects) {
    for (const auto& c : o->components_) dying.insert(c.get());
  }
  for (Component*& c : components_) {
    if (c && dying.count(c) > 0) c = nullptr;
  }
  busyStale_ = true;
  std::erase_if(pendingAwake_, [&](Component* c) { return dying.count(c) > 0; });

  for (Object* root : roots) {
    std::unique_ptr<Object> owned;
    if (Object* parent = root->parent_) {
      auto& siblings = parent->children_;
      auto it =
          std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == root; });
      owned = std::move(*it);
      siblings.erase(it);
    } else {
      owned = root->scene_->Detach(*root);
    }
  }
  // What the callbacks queued among the freed objects went with them.
  const std::unordered_set<Object*> freed(objects.begin(), objects.end());
  std::erase_if(toDestroy_, [&](Object* o) { return freed.count(o) > 0; });
}

}  // namespace Platform
