/*
 * Loads, shows and destroys one interstitial at a time. The service's callbacks hand their work to
 * the main thread executor, and there the results change the flags, the current status and the
 * AdProvider. Queued work reaches this object through a weak pointer to _self, which holds its
 * address until the destructor clears it. A unit goes from Load through OnLoaded and Show to
 * OnAdClosed, which destroys it.
 */
#include "Scripts/Engine/Ad/Sdk/SdkInterstitialAdProvider.h"

#include "Scripts/Engine/Ad/AdProvider.h"
#include "Scripts/Engine/MainThreadExecutor.h"
#include "Scripts/Engine/UserConsent/UserConsent.h"

namespace Engine::Ad::Sdk {

using Platform::Services::AdError;
using Platform::Services::InterstitialAd;

SdkInterstitialAdProvider::SdkInterstitialAdProvider(AdProvider& adProvider,
                                                     Engine::UserConsent::UserConsent& userConsent,
                                                     Engine::MainThreadExecutor& mainThreadExecutor,
                                                     Platform::Services::AdvertisingService& service,
                                                     std::string unitId)
    : _adProvider(adProvider),
      _userConsent(userConsent),
      _mainThreadExecutor(mainThreadExecutor),
      _service(service),
      _unitId(std::move(unitId)),
      _self(std::make_shared<SdkInterstitialAdProvider*>(this)) {}

// The address is cleared first, so a task run after this finds null or an expired pointer and
// leaves the object alone.
SdkInterstitialAdProvider::~SdkInterstitialAdProvider() {
  *_self = nullptr;
  DestroyUnit();
}

void SdkInterstitialAdProvider::Load() {
  if (!_userConsent.canRequestAds || IsLoading || IsLoaded) return;
  // Show clears IsLoaded while its unit still exists, so a load during a showing would destroy
  // that unit here. InterstitialAdDisplayer holds loads back through Showing.
  DestroyUnit();
  IsLoading = true;
  _service.LoadInterstitial(_unitId, _adRequestBuilder.Build(),
                            [this, self = std::weak_ptr(_self)](std::shared_ptr<InterstitialAd> unit,
                                                                std::optional<AdError> error) {
                              // On the service's thread: decide, and leave the rest to the main loop.
                              const bool failed = error.has_value() || !unit;
                              // The outcome was worked out above because unit is empty once moved
                              // into this task. A missing unit counts as a failure even without an
                              // error.
                              _mainThreadExecutor.RunLater([self, unit = std::move(unit), failed]() mutable {
                                const auto alive = self.lock();
                                if (!alive || !*alive) {
                                  // With the provider gone nobody else would own this late
                                  // arrival.
                                  if (unit) unit->Destroy();
                                  return;
                                }
                                if (failed)
                                  (*alive)->OnFailedToLoad();
                                else
                                  (*alive)->OnLoaded(std::move(unit));
                              });
                            });
}

void SdkInterstitialAdProvider::OnFailedToLoad() {
  IsLoading = false;
  _adProvider.OnInterstitialAdFailedToLoad();
}

void SdkInterstitialAdProvider::OnLoaded(std::shared_ptr<InterstitialAd> unit) {
  _unit = std::move(unit);
  // The unit is destroyed before this provider, which clears these.
  _unit->onClosed = [this] { OnAdClosed(); };
  // A failed showing ends like a closed one, so the waiting caller and the blocked game are
  // released either way.
  _unit->onFailedToShow = [this](const AdError& error) { OnAdFailed(error); };
  IsLoaded = true;
  IsLoading = false;
}

// Without a unit that can show, the status still begins as SHOWING; the task queued by OnAdClosed
// then sets CLOSED, so callers wait in the same way in both cases.
std::shared_ptr<InterstitialAdStatus> SdkInterstitialAdProvider::Show() {
  auto status = std::make_shared<InterstitialAdStatus>();
  status->Status = InterstitialAdStatusEnum::SHOWING;
  _currentAdStatus = status;
  if (_unit && _unit->CanShow())
    _unit->Show();
  else
    OnAdClosed();
  IsLoaded = false;
  return status;
}

// Called on the service's thread as well as on the main one: the work
// always goes through the executor.
void SdkInterstitialAdProvider::OnAdClosed() {
  _mainThreadExecutor.RunLater([self = std::weak_ptr(_self)] {
    const auto alive = self.lock();
    if (!alive || !*alive) return;
    SdkInterstitialAdProvider& provider = **alive;
    if (provider._currentAdStatus) provider._currentAdStatus->Status = InterstitialAdStatusEnum::CLOSED;
    provider._adProvider.OnInterstitialAdClosed();
    provider.DestroyUnit();
  });
}

void SdkInterstitialAdProvider::OnAdFailed(const AdError&) { OnAdClosed(); }

// Load, the closing task and the destructor all come here; clearing the pointer makes a repeated
// call harmless.
void SdkInterstitialAdProvider::DestroyUnit() {
  if (!_unit) return;
  _unit->Destroy();
  _unit = nullptr;
}

}  // namespace Engine::Ad::Sdk
