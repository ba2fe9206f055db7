#pragma once

#include "Platform/Core/Component.h"

namespace Platform::Widgets {

// Clips what its object's children draw to the object's rectangle (its
// bounds on screen), and lets taps reach them only inside it. Scroll views
// put one on their viewport.
class RectMask : public Cloneable<RectMask> {};

}  // namespace Platform::Widgets
