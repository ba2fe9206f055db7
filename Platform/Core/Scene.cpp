/*
 * Keeps a scene's root objects and passes their ownership through Adopt and Detach, while Runtime
 * decides when they are torn down.
 */
#include "Platform/Core/Scene.h"

#include <algorithm>

#include "Platform/Core/Component.h"
#include "Platform/Core/Runtime.h"

namespace Platform {

Scene::~Scene() { roots_.clear(); }

Object& Scene::CreateObject(std::string name) {
  Adopt(std::unique_ptr<Object>(new Object(std::move(name), *this, nullptr)));
  // Valid even while unloading, since Destroy only queues the new root.
  return *roots_.back();
}

Object* Scene::Find(std::string_view name) const {
  for (const auto& root : roots_) {
    // Skipping a destroyed root hides its whole subtree from the search.
    if (root->IsDestroyed()) continue;
    if (root->GetName() == name) return root.get();
    if (Object* found = root->FindChild(name)) return found;
  }
  return nullptr;
}

std::unique_ptr<Object> Scene::Detach(Object& object) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == &object; });
  // An object that is not a root here yields null and changes nothing.
  if (it == roots_.end()) return nullptr;
  auto owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

void Scene::Adopt(std::unique_ptr<Object> object) {
  roots_.push_back(std::move(object));
  // A scene on its way out takes no new roots along: they go with it.
  if (unloading_) runtime_.Destroy(*roots_.back());
}

}  // namespace Platform
