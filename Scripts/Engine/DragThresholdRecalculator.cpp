/*
 * Scales the drag threshold to the screen's density on start and puts the configured value back on
 * destruction.
 */
#include "Scripts/Engine/DragThresholdRecalculator.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Runtime.h"
#include "Platform/Widgets/UiSystem.h"

namespace Engine {

int DragThresholdRecalculator::ThresholdFor(int configured, float dotsPerInch) {
  // A configured 10 at 320 dots per inch gives 20; at 120 it gives 7.5, and the maximum below
  // keeps 10.
  const float scaled = dotsPerInch * static_cast<float>(configured) / 160.0f;
  if (!std::isfinite(scaled)) return configured;
  // The cap keeps the cast within the range of int.
  return std::max(configured, static_cast<int>(std::min(scaled, 1e6f)));
}

void DragThresholdRecalculator::Start() {
  applied_ = ThresholdFor(configuredThreshold, GetRuntime().GetScreen().dpi);
  Platform::Widgets::UiSystem::SetDragThreshold(applied_);
}

// A negative applied_ means Start never ran, so there is nothing to undo.
void DragThresholdRecalculator::OnDestroy() {
  // Left alone if something else has set the threshold since.
  if (applied_ >= 0 && Platform::Widgets::UiSystem::DragThreshold() == applied_) {
    Platform::Widgets::UiSystem::SetDragThreshold(configuredThreshold);
  }
}

}  // namespace Engine
