#pragma once

#include "Platform/Services/AdvertisingService.h"

namespace Engine::Ad::Sdk {

// Every request is the service's default one: nothing is targeted.
class AdRequestBuilder {
 public:
  Platform::Services::AdRequest Build() const { return {}; }
};

}  // namespace Engine::Ad::Sdk
