/*
 * Keeps a flag beside the advertising service so that repeated Init calls do nothing; the service
 * is held by reference and must outlive this object.
 */
#pragma once

#include <string>

namespace Platform::Services {
class AdvertisingService;
}

namespace Engine::Ad::Sdk {

// Starts the advertising service, once.
class SdkAppProvider {
 public:
  SdkAppProvider(Platform::Services::AdvertisingService& service, std::string testDeviceId);

  bool Initialized = false;

  void Init();

 private:
  Platform::Services::AdvertisingService& _service;
  std::string _testDeviceId;
};

}  // namespace Engine::Ad::Sdk
