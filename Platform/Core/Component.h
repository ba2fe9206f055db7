#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Platform/Core/Sequence.h"

namespace Platform {

class Object;
class Runtime;
class Component;

// What each component and object of a template became in its copy, so that
// references inside the copied tree can follow to the copy's own parts.
class CloneMap {
 public:
  void Add(const Component& original, Component& copy) { components_[&original] = &copy; }
  void Add(const Object& original, Object& copy) { objects_[&original] = &copy; }
  // The copy's counterpart of a component of the template; anything from
  // outside the template stays as it is.
  template <class T>
  T* Remap(T* original) const {
    if (!original) return nullptr;
    const auto it = components_.find(static_cast<const Component*>(original));
    return it == components_.end() ? original : dynamic_cast<T*>(it->second);
  }
  Object* Remap(Object* original) const {
    const auto it = objects_.find(original);
    return it == objects_.end() ? original : it->second;
  }

 private:
  std::unordered_map<const Component*, Component*> components_;
  std::unordered_map<const Object*, Object*> objects_;
};

// What a component names as the references it cannot work without.
class RequiredReferences {
 public:
  void Require(std::string_view field, const void* reference) {
    if (!reference) missing_.emplace_back(field);
  }
  const std::vector<std::string>& Missing() const { return missing_; }

 private:
  std::vector<std::string> missing_;
};

// Behaviour attached to an object. The runtime calls, in this order:
// Awake once (when the object is first active, after its scene or template
// has been assembled), OnEnable whenever it becomes active and enabled,
// Start once before its first Update, Update once a frame while active,
// OnDisable when it stops being active, OnDestroy when it is destroyed.
class Component {
 public:
  Component() = default;
  // A copy is a fresh component with the same settings: lifecycle state and
  // running sequences are never copied.
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  Object& GetObject() const { return *object_; }
  Runtime& GetRuntime() const;

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Active in the hierarchy and enabled.
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Runs the sequence up to its first wait now, then once a frame after the
  // components' updates. It stops when this component is destroyed, disabled
  // or its object deactivated.
  SequenceId StartSequence(Sequence sequence);
  // A stopped sequence's coroutine, with its locals, is destroyed at once;
  // one that stops itself goes when its current step returns.
  void StopSequence(SequenceId id);
  void StopAllSequences();
  bool IsSequenceRunning(SequenceId id) const;

  // Names the fields, wired when its scene is assembled, without which the
  // component cannot work. A scene whose assembly leaves one of them empty
  // fails to build, and the message names the object and the field.
  virtual void RequireReferences(RequiredReferences& /*required*/) const {}

  // Copies the component for an object created from a template. Components
  // that live in templates override it (see Cloneable).
  virtual std::unique_ptr<Component> Clone() const;
  // Called on a copy once the whole template is copied, before any Awake:
  // a component that refers to parts of its own template points its copy
  // at the copy's parts.
  virtual void RemapReferences(const CloneMap&) {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The runtime stops calling a component whose Update is this one: an
  // override must not call it.
  virtual void Update() { updates_ = false; }
  // Called from Update: until anything changes (see Platform::Changes),
  // this component has nothing to do, and the frames in between pass it by.
  // Only for an Update that answers input, the screen and the changes of
  // others; never for one that counts frames, waits on time or looks at
  // what another thread or a field written without a Bump may have changed.
  void RestUntilChange() { rests_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Object;
  friend class Runtime;

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool updates_ = true;        // until its Update is found to be the empty one
  bool rests_ = false;         // its last Update asked to rest until a change
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;
  std::vector<std::unique_ptr<SequenceRun>> sequences_;
  SequenceId nextSequenceId_ = 1;
  int runningSteps_ = 0;  // steps of its sequences under way, nested ones included

  void ResumeSequences(uint64_t frame);
  void FreeFinishedSequences();
};

// Gives a component its Clone through its copy constructor.
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace Platform

#include "Platform/Core/Object.h"

namespace Platform {
template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}
}  // namespace Platform
