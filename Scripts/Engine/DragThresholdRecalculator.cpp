#include "Scripts/Engine/DragThresholdRecalculator.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Runtime.h"
#include "Platform/Ui/UiSystem.h"

namespace Engine {

int DragThresholdRecalculator::ThresholdFor(int configured, float dotsPerInch) {
  const float scaled = dotsPerInch * static_cast<float>(configured) / 160.0f;
  if (!std::isfinite(scaled)) return configured;
  return std::max(configured, static_cast<int>(std::min(scaled, 1e6f)));
}

void DragThresholdRecalculator::Start() {
  const int threshold = Platform::Ui::UiSystem::DragThreshold();
  Platform::Ui::UiSystem::SetDragThreshold(ThresholdFor(threshold, GetRuntime().GetScreen().dpi));
}

}  // namespace Engine
