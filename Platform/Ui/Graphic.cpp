/*
 * Leaves a graphic's hit test to the node's own containment check.
 */
#include "Platform/Ui/Graphic.h"

namespace Platform::Ui {

bool Graphic::HitTest(const UiNode& node, Vec2 p) const { return node.Contains(p); }

}  // namespace Platform::Ui
