#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Platform/Core/Transform.h"

namespace Platform {

class CloneMap;
class Component;
class Scene;
class Runtime;

// A named node of a scene: a transform, children and components. A scene
// owns its root objects and every object owns its children.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  Transform transform;

  Vec3 GetWorldPosition() const { return WorldMatrix().Apply({}); }
  void SetWorldPosition(Vec3 position);
  Affine WorldMatrix() const;

  // While one lives, no transform changes, and each object's world matrix
  // is worked out once: a frame's drawing asks for the same parents'
  // matrices over and over (a cell's for each of its squares).
  class FrozenTransforms {
   public:
    FrozenTransforms();
    ~FrozenTransforms();
    FrozenTransforms(const FrozenTransforms&) = delete;
    FrozenTransforms& operator=(const FrozenTransforms&) = delete;

   private:
    bool outermost_;
  };

  Object* GetParent() const { return parent_; }
  // Moves on whenever any object is switched on or off or moved under
  // another parent: what is worked out from the hierarchy holds while it
  // stays.
  static uint64_t HierarchyVersion() { return hierarchyVersion_; }
  // Counts the objects freed so far: a pointer to an object or to one of
  // its components, found alive, stays so while this stands still.
  static uint64_t Freed() { return freed_; }
  // Moves the object under another parent (or to the scene's roots when
  // null), keeping its local transform. A child moved out of an object
  // marked for destruction is spared; one moved under such an object goes
  // with it. Throws std::logic_error for an object whose OnDisable and
  // OnDestroy are already running.
  void SetParent(Object* parent);
  size_t ChildCount() const { return children_.size(); }
  Object& GetChild(size_t index) const { return *children_.at(index); }
  Object& CreateChild(std::string name);
  // The first descendant of that name, depth first; nullptr when none.
  Object* FindChild(std::string_view name) const;
  // The first direct child of that name.
  Object* FindDirectChild(std::string_view name) const;

  Scene& GetScene() const { return *scene_; }
  Runtime& GetRuntime() const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }

  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }

  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Marked for destruction at the end of this frame.
  bool IsDestroyed() const { return destroyed_; }

  // Destroys the object and its children at the end of the frame; their
  // tweens and sequences stop first.
  static void Destroy(Object& object);
  // A copy of the prototype (its transform, components and children) under
  // the given parent, or among the roots of the prototype's scene. The copy
  // is active when the prototype is; its components wake once it is whole.
  // References between parts of the prototype (a button's image, a
  // slider's handle) point at the copy's own parts.
  static Object& Instantiate(const Object& prototype, Object* parent);
  // Searches every loaded scene; nullptr when no object has that name.
  static Object* Find(std::string_view name);
  // The component of the object of that name: how a static Get() of a game
  // class finds the one instance it stands for.
  template <class T>
  static T* FindComponent(std::string_view name) {
    Object* object = Find(name);
    return object ? object->GetComponent<T>() : nullptr;
  }

 private:
  friend class Scene;
  friend class Runtime;
  friend class Component;

  Object(std::string name, Scene& scene, Object* parent);

  void Attach(std::unique_ptr<Component> component);
  void CloneInto(Object& copy, CloneMap& map) const;
  // Called when the active-in-hierarchy state of this subtree changed.
  void PropagateActivation(bool nowActive);
  void MarkDestroyed();

  std::string name_;
  bool active_ = true;
  // Counts the changes of any object's active flag or parent; each object
  // keeps its last answer of ActiveInHierarchy with the count it was for.
  // Objects live on the main thread.
  static inline uint64_t hierarchyVersion_ = 1;
  static inline uint64_t freed_ = 0;
  mutable uint64_t activeVersion_ = 0;
  mutable bool activeInHierarchy_ = false;
  // The world matrix kept while transforms are frozen, and for which freeze.
  static inline uint64_t freeze_ = 0, freezes_ = 0;
  mutable uint64_t worldFreeze_ = 0;
  mutable Affine world_;
  bool destroyed_ = false;      // it or an ancestor is queued for destruction
  bool destroyQueued_ = false;  // Destroy was called on this very object
  bool tearingDown_ = false;    // its OnDisable and OnDestroy run in this teardown
  Scene* scene_;
  Object* parent_;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace Platform
