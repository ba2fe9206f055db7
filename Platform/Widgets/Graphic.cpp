/*
 * Gives graphics their default hit area, the node's whole rectangle; subclasses may narrow it.
 */
#include "Platform/Widgets/Graphic.h"

namespace Platform::Widgets {

bool Graphic::HitTest(const UiNode& node, Vec2 p) const { return node.Contains(p); }

}  // namespace Platform::Widgets
