/*
 * Keeps the object tree: creation, cloning, moving, activation, search by name and world matrices.
 * Ownership runs down through children_ and components_, while parent_ and scene_ are plain
 * pointers back up. SetActive and SetParent change the tree, raise hierarchyVersion_ so that
 * cached activity is worked out anew, and call PropagateActivation only when the object's state in
 * the hierarchy really flipped. Instantiate works in two passes: CloneInto copies the subtree and
 * fills the CloneMap, then RemapTree lets the copied components redirect their references.
 */
#include "Platform/Core/Object.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "Platform/Core/Changes.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Runtime.h"

namespace Platform {

Object::Object(std::string name, Scene& scene, Object* parent)
    : name_(std::move(name)), scene_(&scene), parent_(parent) {}

Object::~Object() {
  // Children first, so that no component outlives an ancestor it may use.
  children_.clear();
  components_.clear();
  ++freed_;
}

Runtime& Object::GetRuntime() const { return scene_->GetRuntime(); }

bool Object::ActiveInHierarchy() const {
  // Asked for every component several times a frame; an answer holds until
  // any object is switched on or off or moved.
  if (activeVersion_ != hierarchyVersion_) {
    activeInHierarchy_ = active_ && (!parent_ || parent_->ActiveInHierarchy());
    activeVersion_ = hierarchyVersion_;
  }
  return activeInHierarchy_;
}

void Object::SetActive(bool active) {
  if (active == active_) return;
  // Read before the flag changes. Under an inactive parent both answers are false, and nothing is
  // propagated.
  const bool was = ActiveInHierarchy();
  active_ = active;
  // Must come before the next ActiveInHierarchy, which would otherwise return the cached answer.
  ++hierarchyVersion_;
  Changes::Bump();
  const bool now = ActiveInHierarchy();
  if (was != now) PropagateActivation(now);
}

void Object::PropagateActivation(bool nowActive) {
  Runtime& runtime = GetRuntime();
  // Awake, OnEnable and OnDisable may add components and children or move
  // children elsewhere, so the walk goes over copies of both lists.
  std::vector<Component*> components;
  components.reserve(components_.size());
  for (const auto& c : components_) components.push_back(c.get());
  for (Component* c : components) {
    if (nowActive) {
      runtime.Activate(*c);
    } else if (c->enableCalled_ && !ActiveInHierarchy()) {
      // Cleared before OnDisable runs, so that a nested deactivation does not call it twice.
      c->enableCalled_ = false;
      c->StopAllSequences();
      try {
        c->OnDisable();
      } catch (...) { runtime.ReportFailure(std::current_exception(), "OnDisable"); }
    }
  }
  std::vector<Object*> children;
  children.reserve(children_.size());
  for (const auto& child : children_) children.push_back(child.get());
  for (Object* child : children) {
    // A child that is switched off itself was inactive before and stays so, with all below it; one
    // moved away by a callback is no longer this walk's concern.
    if (child->parent_ == this && child->active_) child->PropagateActivation(nowActive);
  }
}

Affine Object::WorldMatrix() const {
  // A freeze_ of 0 means transforms may change, so nothing cached is used or stored.
  if (freeze_ != 0 && worldFreeze_ == freeze_) return world_;
  const Affine local = transform.Local();
  const Affine world = parent_ ? parent_->WorldMatrix() * local : local;
  if (freeze_ != 0) {
    world_ = world;
    worldFreeze_ = freeze_;
  }
  return world;
}

Object::FrozenTransforms::FrozenTransforms() : outermost_(freeze_ == 0) {
  // Each outermost freeze gets a new number: a matrix kept during freeze 1 does not match freeze 2
  // and is worked out again. Nested ones share the outer number.
  if (outermost_) freeze_ = ++freezes_;
}

Object::FrozenTransforms::~FrozenTransforms() {
  if (outermost_) freeze_ = 0;
}

void Object::SetWorldPosition(Vec3 position) {
  // The parent's inverse matrix turns the world point into the parent's space, where localPosition
  // is measured.
  transform.localPosition = parent_ ? parent_->WorldMatrix().Inverse().Apply(position) : position;
  Changes::Bump();
}

void Object::SetParent(Object* parent) {
  if (parent == parent_) return;
  if (tearingDown_) throw std::logic_error("An object cannot move while it is being destroyed");
  // Climbs from the new parent to the root, which also catches the object itself. Both throws come
  // before anything is detached, so a refused move leaves the tree as it was.
  for (Object* p = parent; p; p = p->parent_) {
    if (p == this) throw std::invalid_argument("An object cannot become its own descendant");
  }
  const bool was = ActiveInHierarchy();
  std::unique_ptr<Object> self;
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == this; });
    // Ownership is taken out before the erase, which would otherwise destroy this very object.
    self = std::move(*it);
    siblings.erase(it);
  } else {
    self = scene_->Detach(*this);
  }
  parent_ = parent;
  ++hierarchyVersion_;
  Changes::Bump();
  Scene& target = parent ? *parent->scene_ : *scene_;
  // Doom follows the new place: whatever was queued itself stays queued.
  std::function<void(Object&)> rehome = [&](Object& o) {
    o.scene_ = &target;
    o.destroyed_ = o.destroyQueued_ || (o.parent_ && o.parent_->destroyed_);
    o.tearingDown_ = o.parent_ && o.parent_->tearingDown_;
    // Children come after the object's own flags are set, since each reads its parent's.
    for (auto& c : o.children_) rehome(*c);
  };
  rehome(*this);
  if (parent) {
    parent->children_.push_back(std::move(self));
  } else {
    target.Adopt(std::move(self));
  }
  const bool now = ActiveInHierarchy();
  if (was != now) PropagateActivation(now);
}

Object& Object::CreateChild(std::string name) {
  children_.push_back(std::unique_ptr<Object>(new Object(std::move(name), *scene_, this)));
  Object& child = *children_.back();
  Changes::Bump();
  // A child of a doomed object is doomed too; made during the teardown, it
  // never wakes.
  child.destroyed_ = destroyed_;
  child.tearingDown_ = tearingDown_;
  return child;
}

Object* Object::FindDirectChild(std::string_view name) const {
  for (const auto& child : children_) {
    if (!child->destroyed_ && child->name_ == name) return child.get();
  }
  return nullptr;
}

Object* Object::FindChild(std::string_view name) const {
  for (const auto& child : children_) {
    // A doomed child is passed over with its whole subtree, so a replacement of the same name can
    // be found in the same frame.
    if (child->destroyed_) continue;
    if (child->name_ == name) return child.get();
    if (Object* found = child->FindChild(name)) return found;
  }
  return nullptr;
}

void Object::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  components_.push_back(std::move(component));
  Changes::Bump();
  GetRuntime().Register(c);
}

void Object::CloneInto(Object& copy, CloneMap& map) const {
  copy.active_ = active_;
  // active_ was written directly, without SetActive, so the version has to be raised here.
  ++hierarchyVersion_;
  Changes::Bump();
  copy.transform = transform;
  map.Add(*this, copy);
  for (const auto& c : components_) {
    copy.Attach(c->Clone());
    // Attach has just put the new component at the back.
    map.Add(*c, *copy.components_.back());
  }
  for (const auto& child : children_) {
    if (child->destroyed_) continue;
    child->CloneInto(copy.CreateChild(child->name_), map);
  }
}

namespace {
void RemapTree(Object& object, const CloneMap& map) {
  for (const auto& c : object.Components()) c->RemapReferences(map);
  for (size_t i = 0; i < object.ChildCount(); ++i) RemapTree(object.GetChild(i), map);
}
}  // namespace

// Leaves destroyQueued_ alone: that is how SetParent tells an object doomed only through its
// parent, which a move can spare, from one queued itself.
void Object::MarkDestroyed() {
  destroyed_ = true;
  Changes::Bump();
  for (auto& child : children_) child->MarkDestroyed();
}

void Object::Destroy(Object& object) { object.GetRuntime().Destroy(object); }

Object& Object::Instantiate(const Object& prototype, Object* parent) {
  Runtime& runtime = prototype.GetRuntime();
  // The copies' components register with the modules of their own runtime.
  const Runtime::Working working(runtime);
  runtime.BeginBatch();
  Object* copy = nullptr;
  try {
    copy = parent ? &parent->CreateChild(prototype.name_) : &prototype.scene_->CreateObject(prototype.name_);
    CloneMap map;
    prototype.CloneInto(*copy, map);
    RemapTree(*copy, map);
  } catch (...) {
    // The batch has to be closed on this path too, before the failure reaches the caller.
    runtime.EndBatch();
    throw;
  }
  runtime.EndBatch();
  return *copy;
}

Object* Object::Find(std::string_view name) { return Runtime::Current().Find(name); }

}  // namespace Platform
