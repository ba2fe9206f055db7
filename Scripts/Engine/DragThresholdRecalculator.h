#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Widgets/UiSystem.h"

namespace Engine {

// Treats the configured drag threshold as measured at 160 dots per inch and
// raises it for denser screens when it starts; it never lowers it. It works
// from its own configured value, not from the threshold in force, so that
// starting again (another scene, another run in one process) does not
// raise it once more; when it goes, so does its raise.
class DragThresholdRecalculator : public Platform::Component {
 public:
  int configuredThreshold = Platform::Widgets::UiSystem::kDefaultDragThreshold;

  // The threshold for a density; exposed for tests.
  static int ThresholdFor(int configured, float dotsPerInch);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  int applied_ = -1;
};

}  // namespace Engine
