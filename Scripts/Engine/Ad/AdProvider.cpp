/*
 * Stands between the game and the advertising service. Update starts the service once consent is
 * there, and the load methods turn requests away until a short delay and any wait after a failure
 * are over. Showing an interstitial blocks play and mutes sound, and OnInterstitialAdClosed undoes
 * both, so each show has to end in that call.
 */
#include "Scripts/Engine/Ad/AdProvider.h"

#include <stdexcept>

#include "Platform/Core/Object.h"
#include "Platform/Core/Runtime.h"
#include "Scripts/Engine/AudioController.h"
#include "Scripts/Engine/GameEngine.h"
#include "Scripts/Engine/MainThreadExecutor.h"
#include "Scripts/Engine/UserConsent/UserConsent.h"

namespace Engine::Ad {

namespace {
// The service needs a moment after it starts before it serves anything.
constexpr float kDelayAfterInit = 0.5f;
}  // namespace

AdProvider* AdProvider::Get() { return Platform::Object::FindComponent<AdProvider>("AdProvider"); }

void AdProvider::Awake() {
  if (!advertisingService) throw std::logic_error("AdProvider: advertisingService is not set");
  _gameEngine = Engine::GameEngine::Get();
  _userConsent = Engine::UserConsent::UserConsent::Get();
  _audioController = AudioController::Get();
  MainThreadExecutor* executor = MainThreadExecutor::Get();
  // The audio controller is left out of this check: without one, SetAudioMuted does nothing.
  if (!_gameEngine || !_userConsent || !executor)
    throw std::logic_error("AdProvider: GameEngine, UserConsent or MainThreadExecutor is missing");
  _sdkAppProvider = std::make_unique<Sdk::SdkAppProvider>(*advertisingService, testDeviceId);
  _sdkInterstitialAdProvider = std::make_unique<Sdk::SdkInterstitialAdProvider>(
      *this, *_userConsent, *executor, *advertisingService, interstitialUnitId);
}

void AdProvider::Update() {
  _timeSinceStart = static_cast<float>(GetRuntime().GetTime().RealTimeSinceStartup());
  // Consent may arrive at any time, so it is looked at every frame until Init sets the flag.
  if (!_sdkAppProvider->Initialized && _userConsent->canRequestAds) {
    _sdkAppProvider->Init();
    _delayLoadingUntil = _timeSinceStart + kDelayAfterInit;
  }
}

// A refused load is dropped, not queued; the caller has to ask again, as InterstitialAdDisplayer
// does each frame.
void AdProvider::LoadInterstitialAd() {
  if (!_sdkAppProvider->Initialized) return;
  if (_timeSinceStart < _delayLoadingUntil || _timeSinceStart < _interstitialRetryAfter) return;
  _sdkInterstitialAdProvider->Load();
}

std::shared_ptr<InterstitialAdStatus> AdProvider::ShowInterstitialAd() {
  // Only a show resets the count, so failures on either side of a successful load still add up.
  _interstitialRetryCount = 0;
  _gameEngine->GamePlayBlocked = true;
  SetAudioMuted(true);
  return _sdkInterstitialAdProvider->Show();
}

void AdProvider::OnInterstitialAdClosed() {
  _gameEngine->GamePlayBlocked = false;
  SetAudioMuted(false);
}

float AdProvider::BackOff(int failuresBefore) {
  if (failuresBefore == 0) return 60;
  if (failuresBefore == 1) return 300;
  return 600;
}

// The wait is chosen before the count grows. Failures at 100, 160 and 460 seconds hold loads back
// until 160, 460 and 1060.
void AdProvider::OnInterstitialAdFailedToLoad() {
  _interstitialRetryAfter = _timeSinceStart + BackOff(_interstitialRetryCount);
  ++_interstitialRetryCount;
}

void AdProvider::LoadRewardedAd() {
  if (!_sdkAppProvider->Initialized) return;
  if (_timeSinceStart < _delayLoadingUntil || _timeSinceStart < _rewardedRetryAfter) return;
  _sdkRewardedAdProvider.Load();
}

std::shared_ptr<RewardedAdStatus> AdProvider::ShowRewardedAd(RewardedListener* listener) {
  _rewardedRetryCount = 0;
  // Unlike an interstitial, this neither blocks play nor mutes the sound.
  return _sdkRewardedAdProvider.Show(listener);
}

void AdProvider::OnRewardedAdClosed() {}

void AdProvider::OnRewardedAdFailedToLoad() {
  _rewardedRetryAfter = _timeSinceStart + BackOff(_rewardedRetryCount);
  ++_rewardedRetryCount;
}

void AdProvider::SetAudioMuted(bool muted) {
  if (!_audioController) return;
  if (muted)
    _audioController->Mute();
  else
    _audioController->UnMute();
}

}  // namespace Engine::Ad
