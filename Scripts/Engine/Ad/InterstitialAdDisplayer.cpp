/*
 * Decides when an interstitial may appear and runs its showing. Update counts the time down and
 * FinishedLevel the levels, while Load asks for an advert shortly before both run out. Callers ask
 * ShouldBeShown and then call Show, whose sequence raises the backdrop, shows the advert, waits
 * for it to go and starts both counts again. CheckForEnoughPlaying has to succeed once before Load
 * requests anything.
 */
#include "Scripts/Engine/Ad/InterstitialAdDisplayer.h"

#include <algorithm>
#include <stdexcept>

#include "Platform/Core/Object.h"
#include "Platform/Core/Runtime.h"
#include "Scripts/Engine/Ad/AdProvider.h"
#include "Scripts/Engine/Ad/InterstitialBackground.h"
#include "Scripts/Engine/GameEngine.h"
#include "Scripts/Game/Results/ResultsManager.h"
#include "Scripts/StatsClient/StatsSender.h"

namespace Engine::Ad {

namespace {
// An advert is preloaded once this little remains before the next may show.
constexpr float kPreloadSeconds = 10;
constexpr int kPreloadLevels = 1;
}  // namespace

InterstitialAdDisplayer* InterstitialAdDisplayer::Get() {
  return Platform::Object::FindComponent<InterstitialAdDisplayer>("InterstitialAdDisplayer");
}

void InterstitialAdDisplayer::Awake() {
  if (!AdProvider || !InterstitialBackground)
    throw std::logic_error("InterstitialAdDisplayer: AdProvider or InterstitialBackground is not set");
  _gameEngine = Engine::GameEngine::Get();
  _resultsManager = Game::Results::ResultsManager::Get();
  _statsSender = StatsClient::StatsSender::Get();
  if (!_gameEngine || !_resultsManager)
    throw std::logic_error("InterstitialAdDisplayer: GameEngine or ResultsManager is missing");
}

void InterstitialAdDisplayer::Start() {
  _timeToAd = 0;
  _levelsToAd = 0;
  _showCount = 0;
  // The stored flag is read before it is cleared, as it still tells of the previous run; the first
  // Show of this run sets it again.
  _shownInPreviousSession = _gameEngine->PrefsManager.GetInterstitialShown();
  _gameEngine->PrefsManager.SetInterstitialShown(false);
}

void InterstitialAdDisplayer::Update() {
  _timeToAd = std::max(0.0f, _timeToAd - static_cast<float>(GetRuntime().GetTime().DeltaTime()));
  Load();
}

void InterstitialAdDisplayer::Load() {
  if (AdProvider->InterstitialAdIsLoaded() || AdProvider->InterstitialAdIsLoading() || Showing) return;
  // With the default 120 seconds and 3 levels, loading starts once 110 seconds have passed and two
  // levels have ended.
  if (_timeToAd > kPreloadSeconds || _levelsToAd > kPreloadLevels || !_enoughPlaying) return;
  AdProvider->LoadInterstitialAd();
}

// The first run needs 11 ended games and the second 6. Once set, the flag stays set for the life
// of this component.
void InterstitialAdDisplayer::CheckForEnoughPlaying() {
  const int ended = _resultsManager->FinishedCount() + _resultsManager->LostCount();
  const int runs = _gameEngine->PrefsManager.GetTimesRun();
  // A first run waits longest; from the third on, four ended games will do.
  if (runs == 1 && ended > 10) {
    _enoughPlaying = true;
    return;
  }
  if (runs < 2) return;
  if (ended >= 6) _enoughPlaying = true;
  if (runs == 2) return;
  if (ended >= 4) _enoughPlaying = true;
}

void InterstitialAdDisplayer::FinishedLevel() { _levelsToAd = std::max(0, _levelsToAd - 1); }

bool InterstitialAdDisplayer::ShouldBeShown() const {
  // Enough playing is not tested here, because Load requests no advert without it.
  return _timeToAd <= 0.01f && _levelsToAd <= 0 && AdProvider->InterstitialAdIsLoaded();
}

// Nothing is checked here, so the caller must have asked ShouldBeShown. The stats sender may be
// absent.
void InterstitialAdDisplayer::Show(std::optional<std::string> place) {
  if (_showCount++ == 0) _gameEngine->PrefsManager.SetInterstitialShown(true);
  if (_statsSender) {
    if (place)
      _statsSender->Event("ad_interstitial", {{"place", *place}});
    else
      _statsSender->Event("ad_interstitial");
  }
  StartSequence(ShowSequence());
}

Platform::Sequence InterstitialAdDisplayer::ShowSequence() {
  Showing = true;
  InterstitialBackground->Show();
  const auto backdropUp = [this] { return InterstitialBackground->displayed; };
  co_await Platform::Wait::Until(backdropUp);
  // The advert waits for the full backdrop. The local pointer keeps the status alive, and the
  // condition below can refer to it because both live in the sequence.
  const std::shared_ptr<InterstitialAdStatus> status = AdProvider->ShowInterstitialAd();
  const auto onScreen = [&status] { return status->Status == InterstitialAdStatusEnum::SHOWING; };
  co_await Platform::Wait::While(onScreen);
  InterstitialBackground->Hide();
  Showing = false;
  // The counts restart when the advert has gone, so the time it spent on screen does not shorten
  // the next gap.
  _levelsToAd = requiredLevelsBetweenAds;
  _timeToAd = static_cast<float>(requiredSecondsBetweenAds);
}

}  // namespace Engine::Ad
