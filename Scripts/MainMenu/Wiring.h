#pragma once

#include <stdexcept>
#include <string>

#include "Platform/Core/Component.h"
#include "Platform/Core/Object.h"

namespace MainMenu {

// A link that is only there once the menu runs (a component of the same
// object, a panel that hands itself to its buttons); links the scene sets
// are declared with RequireReferences and checked when the scene is built.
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
