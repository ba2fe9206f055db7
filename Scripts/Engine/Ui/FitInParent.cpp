/*
 * Recomputes the rectangle's size from its designed size and the parent's current one, writing it
 * only when it differs.
 */
#include "Scripts/Engine/Ui/FitInParent.h"

#include <algorithm>

#include "Platform/Core/Changes.h"
#include "Platform/Widgets/UiRect.h"

namespace Engine::Ui {

Platform::Vec2 FitInParent::FittedSize(Platform::Vec2 designed, Platform::Vec2 room, float margin) {
  // Designed 600 by 400 in a room of 500 by 800 with margin 20 gives 460 by 400. Room below twice
  // the margin gives 0, not a negative size.
  return {std::max(0.0f, std::min(designed.x, room.x - 2 * margin)),
          std::max(0.0f, std::min(designed.y, room.y - 2 * margin))};
}

void FitInParent::Apply() {
  auto* rect = GetComponent<Platform::Widgets::UiRect>();
  if (!rect) return;
  const Platform::Widgets::UiRect* parent = rect->ParentRect();
  if (!parent) return;
  const Platform::Vec2 fitted = FittedSize(size, parent->Size(), margin);
  // Without this return each pass would bump and keep resting components awake.
  if (rect->sizeDelta == fitted) return;
  // Others that rest (a page that scrolls inside) measure it again.
  rect->sizeDelta = fitted;
  Platform::Changes::Bump();
}

}  // namespace Engine::Ui
