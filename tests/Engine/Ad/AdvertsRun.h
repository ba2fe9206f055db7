#pragma once

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Core/AppOptions.h"
#include "Platform/Core/Runtime.h"
#include "Platform/Io/Settings.h"
#include "Platform/Sdk/AdvertisingService.h"
#include "Platform/Sdk/ConsentService.h"
#include "Scenes/GameScenes.h"
#include "Scripts/Engine/Ad/AdProvider.h"
#include "Scripts/Engine/Ad/InterstitialAdDisplayer.h"
#include "Scripts/Engine/GameEngine.h"
#include "Scripts/Engine/UserConsent/ConsentDialog.h"
#include "Scripts/Engine/UserConsent/UserConsent.h"
#include "Scripts/Game/Results/ResultsSerializer.h"
#include "Support/ScopedDataFolder.h"

namespace TestSupport {

// One run of the whole game in this process, on a data folder that outlives
// it, with the command line of the test's choosing. Frames have a fixed
// length, so what the advertising and consent services do repeats exactly.
class AdvertsRun {
 public:
  explicit AdvertsRun(std::vector<std::string> args, double frame = 1.0 / 60.0) : frame_(frame) {
    Platform::Io::Settings::Reload();
    Scenes::RegisterGameOptions(options_);
    if (auto fault = options_.Parse(args)) throw std::runtime_error(*fault);
    if (auto fault = Scenes::CheckGameOptions(options_)) throw std::runtime_error(*fault);
    Platform::AppOptions::SetCurrent(&options_);
    runtime_ = std::make_unique<Platform::Runtime>();
    runtime_->SetRethrowFailures(true);
    Scenes::RegisterGameScenes(*runtime_);
    runtime_->LoadSceneNow(Scenes::kStartupScene);
  }
  ~AdvertsRun() {
    runtime_.reset();
    Platform::AppOptions::SetCurrent(nullptr);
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

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) Step([](Platform::Input&) {});
  }
  // Runs frames until the predicate holds; false when it never did.
  template <class F>
  bool RunUntil(F done, int maxFrames = 5000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  void Tap(Platform::Vec2 at) {
    Step([at](Platform::Input& input) { input.FeedPointerDown(at); });
    Step([at](Platform::Input& input) { input.FeedPointerUp(at); });
  }
  double Now() const { return runtime_->GetTime().RealTimeSinceStartup(); }

  Platform::Runtime& Runtime() { return *runtime_; }
  Platform::Sdk::AdvertisingService& Service() {
    return *Platform::Object::FindComponent<Platform::Sdk::AdvertisingService>("AdvertisingService");
  }
  Platform::Sdk::ConsentService& ConsentService() {
    return *Platform::Object::FindComponent<Platform::Sdk::ConsentService>("ConsentService");
  }
  Engine::UserConsent::ConsentDialog& ConsentDialog() {
    return *Platform::Object::FindComponent<Engine::UserConsent::ConsentDialog>("ConsentDialog");
  }
  Engine::UserConsent::UserConsent& Consent() { return *Engine::UserConsent::UserConsent::Get(); }
  Engine::Ad::AdProvider& Provider() { return *Engine::Ad::AdProvider::Get(); }
  Engine::Ad::InterstitialAdDisplayer& Displayer() { return *Engine::Ad::InterstitialAdDisplayer::Get(); }
  Engine::GameEngine& Engine() { return *Engine::GameEngine::Get(); }

 private:
  template <class Feed>
  void Step(Feed feed) {
    Platform::Input& input = runtime_->GetInput();
    input.BeginFrame();
    feed(input);
    runtime_->Step(frame_, runtime_->GetTime().RealTimeSinceStartup() + frame_);
  }

  double frame_;
  Platform::AppOptions options_;
  std::unique_ptr<Platform::Runtime> runtime_;
};

}  // namespace TestSupport
