/*
 * Keeps the drag threshold in the current runtime's module state, and reads the default when there
 * is no runtime.
 */
#include "Platform/Widgets/UiSystem.h"

#include "Platform/Core/Runtime.h"

namespace Platform::Widgets {
namespace {
struct UiSettings {
  int dragThreshold = UiSystem::kDefaultDragThreshold;
};
}  // namespace

int UiSystem::DragThreshold() {
  Runtime* runtime = Runtime::CurrentOrNull();
  return runtime ? runtime->ModuleState<UiSettings>().dragThreshold : kDefaultDragThreshold;
}

void UiSystem::SetDragThreshold(int pixels) {
  // Negative distances are stored as 0.
  Runtime::Current().ModuleState<UiSettings>().dragThreshold = pixels < 0 ? 0 : pixels;
}

}  // namespace Platform::Widgets
