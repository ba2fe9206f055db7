#include "Scripts/Engine/Ad/Sdk/SdkAppProvider.h"

#include "Platform/Services/AdvertisingService.h"

namespace Engine::Ad::Sdk {

SdkAppProvider::SdkAppProvider(Platform::Services::AdvertisingService& service, std::string testDeviceId)
    : _service(service), _testDeviceId(std::move(testDeviceId)) {}

void SdkAppProvider::Init() {
  if (Initialized) return;
  // The completion says nothing we need: loads wait a moment after this anyway.
  _service.Initialize({});
  Initialized = true;
  _service.SetTestDeviceIds({_testDeviceId});
}

}  // namespace Engine::Ad::Sdk
