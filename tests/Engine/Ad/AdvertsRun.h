#pragma once

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Core/AppOptions.h"
#include "Platform/Core/Runtime.h"
#include "Platform/Io/Settings.h"
#include "Platform/Services/AdvertisingService.h"
#include "Platform/Services/ConsentService.h"
#include "Scenes/GameScenes.h"
#include "Scripts/Engine/Ad/AdProvider.h"
#include "Scripts/Engine/Ad/InterstitialAdDisplayer.h"
#include "Scripts/Engine/GameEngine.h"
#include "Scripts/Engine/UserConsent/ConsentDialog.h"
#include "Scripts/Engine/UserConsent/UserConsent.h"
#include "Scripts/Game/Results/ResultsSerializer.h"
#include "Support/GameRun.h"
#include "Support/ScopedDataFolder.h"

namespace TestSupport {

// One run of the whole game in this process, on a data folder that outlives
// it, with the command line of the test's choosing. Frames have a fixed
// length, so what the advertising and consent services do repeats exactly.
class AdvertsRun {
 public:
  // The screen is the runtime's own and audio opens as the program's does.
  explicit AdvertsRun(std::vector<std::string> args, double frame = 1.0 / 60.0) : run_(frame) {
    Platform::Io::Settings::Reload();
    run_.Launch(
        {.args = std::move(args), .screen = std::nullopt, .silentAudio = false, .checkOptions = true});
  }
  AdvertsRun(const AdvertsRun&) = delete;
  AdvertsRun& operator=(const AdvertsRun&) = delete;

  // What earlier runs left: the count of starts and that many ended games.
  static void Seed(const ScopedDataFolder& folder, int earlierRuns, int endedGames) {
    Platform::Io::Settings::Reload();
    Platform::Io::Settings::SetInt("times_run", earlierRuns);
    Platform::Io::Settings::Save();
    std::vector<Game::Results::Result> results;
    for (int level = 1; level <= endedGames; ++level)
      results.emplace_back(Game::Level::LevelPackId::Normal1, level, Game::Results::ResultState::Finished, 3);
    std::ofstream(folder.Path() / "results.txt") << Game::Results::ResultsSerializer::Serialize(results);
  }

  void Frames(int n = 1) { run_.Frames(n); }
  // Runs frames until the predicate holds; false when it never did.
  template <class F>
  bool RunUntil(F done, int maxFrames = 5000) {
    return run_.RunUntil(done, maxFrames);
  }
  void Tap(Platform::Vec2 at) { run_.Tap(at); }
  double Now() const { return run_.Runtime().GetTime().RealTimeSinceStartup(); }

  Platform::Runtime& Runtime() { return run_.Runtime(); }
  Platform::Services::AdvertisingService& Service() {
    return *Platform::Object::FindComponent<Platform::Services::AdvertisingService>("AdvertisingService");
  }
  Platform::Services::ConsentService& ConsentService() {
    return *Platform::Object::FindComponent<Platform::Services::ConsentService>("ConsentService");
  }
  Engine::UserConsent::ConsentDialog& ConsentDialog() {
    return *Platform::Object::FindComponent<Engine::UserConsent::ConsentDialog>("ConsentDialog");
  }
  Engine::UserConsent::UserConsent& Consent() { return *Engine::UserConsent::UserConsent::Get(); }
  Engine::Ad::AdProvider& Provider() { return *Engine::Ad::AdProvider::Get(); }
  Engine::Ad::InterstitialAdDisplayer& Displayer() { return *Engine::Ad::InterstitialAdDisplayer::Get(); }
  Engine::GameEngine& Engine() { return *Engine::GameEngine::Get(); }

 private:
  GameRun run_;
};

}  // namespace TestSupport
