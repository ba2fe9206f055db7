#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/Core/Component.h"
#include "Platform/Core/Sequence.h"

namespace Engine {
class GameEngine;
}
namespace Game::Results {
class ResultsManager;
}
namespace StatsClient {
class StatsSender;
}

namespace Engine::Ad {

class AdProvider;
class InterstitialBackground;

// When interstitials may appear: once the player has played enough, and
// then no sooner than a given time and number of ended levels after the
// last one. Preloads an advert shortly before one may be shown, and runs
// the showing behind a faded backdrop.
class InterstitialAdDisplayer : public Platform::Component {
 public:
  // Set with the scene.
  Engine::Ad::AdProvider* AdProvider = nullptr;
  Engine::Ad::InterstitialBackground* InterstitialBackground = nullptr;
  int requiredSecondsBetweenAds = 120;
  int requiredLevelsBetweenAds = 3;

  // An advert sequence is running; callers wait while it is true.
  bool Showing = false;

  static InterstitialAdDisplayer* Get();

  void CheckForEnoughPlaying();
  void FinishedLevel();
  bool ShouldBeShown() const;
  void Show(std::optional<std::string> place);
  bool ShownInPreviousSession() const { return _shownInPreviousSession; }
  bool ShownInThisSession() const { return _showCount == 1; }

  bool EnoughPlaying() const { return _enoughPlaying; }
  float TimeToAd() const { return _timeToAd; }
  int LevelsToAd() const { return _levelsToAd; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Load();
  Platform::Sequence ShowSequence();

  bool _enoughPlaying = false;
  float _timeToAd = 0;
  int _levelsToAd = 0;
  int _showCount = 0;
  bool _shownInPreviousSession = false;
  Engine::GameEngine* _gameEngine = nullptr;
  Game::Results::ResultsManager* _resultsManager = nullptr;
  StatsClient::StatsSender* _statsSender = nullptr;
};

}  // namespace Engine::Ad
