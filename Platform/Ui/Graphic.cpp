#include "Platform/Ui/Graphic.h"

namespace Platform::Ui {

bool Graphic::HitTest(const UiNode& node, Vec2 p) const {
  const Vec3 local = node.toScreen.Inverse().Apply({p.x, p.y});
  return node.rect.Contains({local.x, local.y});
}

}  // namespace Platform::Ui
