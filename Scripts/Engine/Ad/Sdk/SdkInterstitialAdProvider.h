#pragma once

#include <memory>
#include <string>

#include "Platform/Services/AdvertisingService.h"
#include "Scripts/Engine/Ad/InterstitialAdStatus.h"
#include "Scripts/Engine/Ad/Sdk/AdRequestBuilder.h"

namespace Engine {
class MainThreadExecutor;
}
namespace Engine::UserConsent {
class UserConsent;
}
namespace Engine::Ad {
class AdProvider;
}

namespace Engine::Ad::Sdk {

// Loads and shows the game's interstitials on the advertising service. The
// service answers on its own threads; every change those answers make is
// queued on the main-thread executor.
class SdkInterstitialAdProvider {
 public:
  SdkInterstitialAdProvider(AdProvider& adProvider, Engine::UserConsent::UserConsent& userConsent,
                            Engine::MainThreadExecutor& mainThreadExecutor,
                            Platform::Services::AdvertisingService& service, std::string unitId);
  ~SdkInterstitialAdProvider();
  SdkInterstitialAdProvider(const SdkInterstitialAdProvider&) = delete;
  SdkInterstitialAdProvider& operator=(const SdkInterstitialAdProvider&) = delete;

  bool IsLoaded = false;
  bool IsLoading = false;

  void Load();
  // A new status, SHOWING until the advert is gone. One that cannot be
  // shown is gone at the executor's next pass.
  std::shared_ptr<InterstitialAdStatus> Show();

 private:
  void OnLoaded(std::shared_ptr<Platform::Services::InterstitialAd> unit);
  void OnFailedToLoad();
  void OnAdClosed();
  void OnAdFailed(const Platform::Services::AdError& error);
  void DestroyUnit();

  AdProvider& _adProvider;
  Engine::UserConsent::UserConsent& _userConsent;
  Engine::MainThreadExecutor& _mainThreadExecutor;
  Platform::Services::AdvertisingService& _service;
  AdRequestBuilder _adRequestBuilder;
  std::shared_ptr<Platform::Services::InterstitialAd> _unit;
  std::shared_ptr<InterstitialAdStatus> _currentAdStatus;
  std::string _unitId;
  // Queued actions reach this provider only while it lives.
  std::shared_ptr<SdkInterstitialAdProvider*> _self;
};

}  // namespace Engine::Ad::Sdk
