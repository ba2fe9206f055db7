#include "Platform/Core/Runtime.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "Platform/Core/Component.h"

namespace Platform {
namespace {
Runtime* g_current = nullptr;

template <class F>
void Guarded(Runtime& runtime, std::string_view where, F&& step) {
  try {
    step();
  } catch (...) {
    runtime.ReportFailure(std::current_exception(), where);
  }
}

void CollectSubtree(Object& object, std::vector<Object*>& out) {
  out.push_back(&object);
  for (size_t i = 0; i < object.ChildCount(); ++i) CollectSubtree(object.GetChild(i), out);
}
}  // namespace

namespace detail {
uint64_t CurrentFrame() { return Runtime::Current().GetTime().FrameCount(); }
double CurrentTime() { return Runtime::Current().GetTime().Now(); }
}  // namespace detail

Runtime::Runtime() : previous_(g_current) { g_current = this; }

Runtime::~Runtime() {
  Shutdown();
  g_current = previous_;
}

Runtime& Runtime::Current() {
  if (!g_current) throw std::logic_error("No runtime is running");
  return *g_current;
}

Runtime* Runtime::CurrentOrNull() { return g_current; }

// ---- Scenes ----

void Runtime::RegisterScene(std::string name, SceneBuilder builder) {
  builders_[std::move(name)] = std::move(builder);
}

bool Runtime::HasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

Scene& Runtime::LoadSceneNow(const std::string& name) {
  auto it = builders_.find(name);
  if (it == builders_.end()) throw std::invalid_argument("Unknown scene " + name);
  scenes_.push_back(std::make_unique<Scene>(name, *this));
  Scene& scene = *scenes_.back();
  BeginBatch();
  try {
    it->second(scene);
  } catch (...) {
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
  for (auto& p : due) {
    if (p.load) {
      Guarded(*this, "scene load", [&] { LoadSceneNow(p.name); });
    } else if (Scene* scene = GetScene(p.name)) {
      scene->unloading_ = true;
      for (size_t i = 0; i < scene->RootCount(); ++i) Destroy(scene->GetRoot(i));
    }
    p.state->done = true;
  }
}

// ---- The frame ----

void Runtime::Step(double deltaTime, double realTime) {
  time_.Advance(deltaTime, realTime);
  CompleteSceneOperations();
  RunStartAndUpdate();
  RunSequences();
  tweens_.Update(deltaTime, time_.FrameCount(),
                 [this](std::exception_ptr e) { ReportFailure(e, "tween callback"); });
  RunLaterActions();
  DestroyPending();
}

void Runtime::RunStartAndUpdate() {
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (!c || c->started_ || !c->awoken_ || !c->IsActiveAndEnabled()) continue;
    c->started_ = true;
    Guarded(*this, "Start", [c] { c->Start(); });
  }
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (!c || !c->started_ || !c->IsActiveAndEnabled()) continue;
    Guarded(*this, "Update", [c] { c->Update(); });
  }
}

void Runtime::RunSequences() {
  const size_t count = components_.size();
  const uint64_t frame = time_.FrameCount();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c && !c->sequences_.empty() && c->IsActiveAndEnabled()) c->ResumeSequences(frame);
  }
}

void Runtime::RunLaterActions() {
  auto actions = std::move(later_);
  later_.clear();
  for (auto& action : actions) Guarded(*this, "queued action", action);
}

void Runtime::Shutdown() {
  for (auto& scene : scenes_) {
    for (size_t i = 0; i < scene->RootCount(); ++i) Destroy(scene->GetRoot(i));
  }
  DestroyPending();
  scenes_.clear();
  pendingScenes_.clear();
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
  } catch (...) {
    std::cerr << "error in " << where << ": unknown failure\n";
  }
}

// ---- Components and objects ----

void Runtime::Register(Component& component) {
  components_.push_back(&component);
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
  if (c.destroyed_ || !c.object_->ActiveInHierarchy()) return;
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
  return static_cast<size_t>(std::count_if(components_.begin(), components_.end(),
                                           [](Component* c) { return c != nullptr; }));
}

void Runtime::Destroy(Object& object) {
  if (object.destroyed_) return;
  object.MarkDestroyed();
  toDestroy_.push_back(&object);
}

void Runtime::DestroyPending() {
  while (!toDestroy_.empty()) {
    auto batch = std::move(toDestroy_);
    toDestroy_.clear();
    // An object queued together with one of its ancestors goes with it.
    std::unordered_set<Object*> queued(batch.begin(), batch.end());
    std::vector<Object*> roots;
    for (Object* o : batch) {
      bool underQueued = false;
      for (Object* p = o->GetParent(); p && !underQueued; p = p->GetParent()) underQueued = queued.count(p) > 0;
      if (!underQueued) roots.push_back(o);
    }
    for (Object* o : roots) DestroyNow(*o);
  }
  std::erase(components_, nullptr);
  std::erase_if(scenes_, [](const std::unique_ptr<Scene>& s) { return s->IsUnloading() && s->RootCount() == 0; });
}

void Runtime::DestroyNow(Object& object) {
  std::vector<Object*> subtree;
  CollectSubtree(object, subtree);
  tweens_.KillTargeting(std::unordered_set<const Object*>(subtree.begin(), subtree.end()));
  for (Object* o : subtree) {
    for (const auto& c : o->components_) {
      if (c->destroyed_) continue;
      c->StopAllSequences();
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        Guarded(*this, "OnDisable", [&c] { c->OnDisable(); });
      }
      if (c->awoken_) Guarded(*this, "OnDestroy", [&c] { c->OnDestroy(); });
      c->destroyed_ = true;
      std::replace(components_.begin(), components_.end(), c.get(), static_cast<Component*>(nullptr));
      std::erase(pendingAwake_, c.get());
    }
  }
  std::unique_ptr<Object> owned;
  if (Object* parent = object.parent_) {
    auto& siblings = parent->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
    owned = std::move(*it);
    siblings.erase(it);
  } else {
    owned = object.scene_->Detach(object);
  }
}

}  // namespace Platform
