#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Object.h"

namespace Platform {

class Runtime;

// A loaded scene: the roots of its object tree.
class Scene {
 public:
  Scene(std::string name, Runtime& runtime) : name_(std::move(name)), runtime_(runtime) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& GetName() const { return name_; }
  Runtime& GetRuntime() const { return runtime_; }

  // A new root; in a scene that is unloading it is destroyed at the end of
  // the frame, with the scene.
  Object& CreateObject(std::string name);
  // The first object of that name in the scene, depth first.
  Object* Find(std::string_view name) const;
  // The component of the first object of that name in the scene.
  template <class T>
  T* FindComponent(std::string_view name) const {
    Object* object = Find(name);
    return object ? object->GetComponent<T>() : nullptr;
  }

  size_t RootCount() const { return roots_.size(); }
  Object& GetRoot(size_t index) const { return *roots_.at(index); }

  bool IsUnloading() const { return unloading_; }

 private:
  friend class Object;
  friend class Runtime;

  std::unique_ptr<Object> Detach(Object& object);
  void Adopt(std::unique_ptr<Object> object);

  std::string name_;
  Runtime& runtime_;
  std::vector<std::unique_ptr<Object>> roots_;
  bool unloading_ = false;
};

}  // namespace Platform
