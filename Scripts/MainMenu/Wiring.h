#pragma once

#include <stdexcept>
#include <string>

#include "Platform/Core/Component.h"
#include "Platform/Core/Object.h"

namespace MainMenu {

// A link the scene must set: a menu that misses one fails to build, naming
// the object and the field, instead of failing at the first tap.
template <class T>
T& Wired(T* link, const Platform::Component& owner, const char* field) {
  if (!link) throw std::logic_error(owner.GetObject().GetName() + ": " + field + " is not set");
  return *link;
}

// An application-wide object that must exist while the menu runs.
template <class T>
T& Found(T* object, const char* name) {
  if (!object) throw std::logic_error(std::string("No ") + name + " is loaded");
  return *object;
}

}  // namespace MainMenu
