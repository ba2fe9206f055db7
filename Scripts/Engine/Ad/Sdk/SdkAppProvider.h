#pragma once

#include <string>

namespace Platform::Sdk {
class AdvertisingService;
}

namespace Engine::Ad::Sdk {

// Starts the advertising service, once.
class SdkAppProvider {
 public:
  SdkAppProvider(Platform::Sdk::AdvertisingService& service, std::string testDeviceId);

  bool Initialized = false;

  void Init();

 private:
  Platform::Sdk::AdvertisingService& _service;
  std::string _testDeviceId;
};

}  // namespace Engine::Ad::Sdk
