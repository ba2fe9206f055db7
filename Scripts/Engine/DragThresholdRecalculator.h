#pragma once

#include "Platform/Core/Component.h"

namespace Engine {

// Treats the configured drag threshold as measured at 160 dots per inch and
// raises it for denser screens, once, when it starts; it never lowers it.
class DragThresholdRecalculator : public Platform::Component {
 public:
  // The threshold for a density; exposed for tests.
  static int ThresholdFor(int configured, float dotsPerInch);

 protected:
  void Start() override;
};

}  // namespace Engine
