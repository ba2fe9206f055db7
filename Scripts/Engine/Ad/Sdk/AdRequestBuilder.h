#pragma once

#include "Platform/Sdk/AdvertisingService.h"

namespace Engine::Ad::Sdk {

// Every request is the service's default one: nothing is targeted.
class AdRequestBuilder {
 public:
  Platform::Sdk::AdRequest Build() const { return {}; }
};

}  // namespace Engine::Ad::Sdk
