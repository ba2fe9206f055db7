#pragma once

#include <memory>
#include <string>

#include "Platform/Core/Component.h"
#include "Scripts/Engine/Ad/InterstitialAdStatus.h"
#include "Scripts/Engine/Ad/RewardedAdStatus.h"
#include "Scripts/Engine/Ad/Sdk/SdkAppProvider.h"
#include "Scripts/Engine/Ad/Sdk/SdkInterstitialAdProvider.h"
#include "Scripts/Engine/Ad/Sdk/SdkRewardedAdProvider.h"

namespace Platform::Services {
class AdvertisingService;
}
namespace Engine {
class GameEngine;
class AudioController;
}  // namespace Engine
namespace Engine::UserConsent {
class UserConsent;
}

namespace Engine::Ad {

class RewardedListener;

// The game's side of the advertising service: starts it once consent
// allows, loads and shows interstitials, holds loads back after failures,
// and while an advert covers the screen keeps the game's input and sound
// away.
class AdProvider : public Platform::Component {
 public:
  // Set when the start-up scene is assembled.
  Platform::Services::AdvertisingService* advertisingService = nullptr;
  std::string interstitialUnitId;
  std::string testDeviceId;

  static AdProvider* Get();

  bool InterstitialAdIsLoaded() const { return _sdkInterstitialAdProvider->IsLoaded; }
  bool InterstitialAdIsLoading() const { return _sdkInterstitialAdProvider->IsLoading; }
  bool RewardedAdIsLoaded() const { return _sdkRewardedAdProvider.IsLoaded; }
  bool RewardedAdIsLoading() const { return _sdkRewardedAdProvider.IsLoading; }
  bool SdkInitialized() const { return _sdkAppProvider && _sdkAppProvider->Initialized; }

  void LoadInterstitialAd();
  std::shared_ptr<InterstitialAdStatus> ShowInterstitialAd();
  void OnInterstitialAdClosed();
  void OnInterstitialAdFailedToLoad();

  void LoadRewardedAd();
  std::shared_ptr<RewardedAdStatus> ShowRewardedAd(RewardedListener* listener);
  void OnRewardedAdClosed();
  void OnRewardedAdFailedToLoad();

  // No interstitial load before this time (real seconds since start).
  float InterstitialRetryAfter() const { return _interstitialRetryAfter; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  static float BackOff(int failuresBefore);
  void SetAudioMuted(bool muted);

  Engine::GameEngine* _gameEngine = nullptr;
  Engine::UserConsent::UserConsent* _userConsent = nullptr;
  Engine::AudioController* _audioController = nullptr;
  std::shared_ptr<RewardedAdStatus> _currentRewardedAdStatus;
  std::unique_ptr<Sdk::SdkAppProvider> _sdkAppProvider;
  std::unique_ptr<Sdk::SdkInterstitialAdProvider> _sdkInterstitialAdProvider;
  Sdk::SdkRewardedAdProvider _sdkRewardedAdProvider;
  float _timeSinceStart = 0;
  int _interstitialRetryCount = 0;
  int _rewardedRetryCount = 0;
  float _delayLoadingUntil = 0;
  float _interstitialRetryAfter = 0;
  float _rewardedRetryAfter = 0;
};

}  // namespace Engine::Ad
