#include "Scenes/StartupScene.h"

#include <tuple>
#include "Platform/Core/AppOptions.h"

#include "Platform/Sdl/AudioSource.h"
#include "Platform/Widgets/EventSystem.h"
#include "Scenes/AdvertsScene.h"
#include "Scenes/FocusFrame.h"
#include "Scenes/LevelStarter.h"
#include "Scripts/Engine/AudioController.h"
#include "Scripts/Engine/Colors/ColorSchemeSetting.h"
#include "Scripts/Engine/DragThresholdRecalculator.h"
#include "Scripts/Engine/GameEngine.h"
#include "Scripts/Engine/MainThreadExecutor.h"
#include "Scripts/Engine/MakerSettings.h"
#include "Scripts/Engine/Scenes/ScenesManager.h"
#include "Scripts/Engine/TimedLocks.h"
#include "Scripts/Engine/Ui/KeyboardFocus.h"
#include "Scripts/Game/GameSaver/DailyGameRecovery.h"
#include "Scripts/Game/Level/LevelTimer.h"
#include "Scripts/Game/Results/ResultsManager.h"
#include "Scripts/StatsClient/StatsSender.h"

namespace Scenes {

void BuildStartupScene(Platform::Scene& scene) {
  // Before any screen takes its colours.
  Engine::Colors::ColorSchemeSetting::Restore();
  scene.CreateObject("EventSystem").AddComponent<Platform::Widgets::EventSystem>();
  scene.CreateObject("DragThresholdRecalculator").AddComponent<Engine::DragThresholdRecalculator>();
  Platform::Object& resultsObject = scene.CreateObject("ResultsManager");
  resultsObject.AddComponent<Game::Results::ResultsManager>();
  resultsObject.AddComponent<Game::GameSaver::DailyGameRecovery>();
  scene.CreateObject("TimedLocks").AddComponent<Engine::TimedLocks>();
  scene.CreateObject("MainThreadExecutor").AddComponent<Engine::MainThreadExecutor>();
  scene.CreateObject(StatsClient::StatsSender::ObjectName).AddComponent<StatsClient::StatsSender>();

  // Daily level 1 is the puzzle of 1 December 2026; the next one arrives at
  // midnight. With the change at hour 0 the level of the first day is already
  // its second, so the first day is set one day later.
  auto& timer = scene.CreateObject("LevelTimer").AddComponent<Game::Level::LevelTimer>();
  timer.firstDayYear = 2026;
  timer.firstDayMonth = 12;
  timer.firstDayDay = 2;
  timer.hourOfNextLevel = 0;

  BuildAdverts(scene);
  // The consent form and the advert lie over every scene: their buttons
  // are reached by a focus of their own, drawn over them.
  auto& overlayFocus = scene.CreateObject("OverlayKeyboardFocus").AddComponent<Engine::Ui::KeyboardFocus>();
  overlayFocus.returnFindsFocus = false;
  BuildFocusFrame(scene, overlayFocus, 30001, "Overlay");
  // Each sound is a child named after it, so that the player finds it by
  // name; the controller comes first and checks the clips before they wake.
  Platform::Object& audioObject = scene.CreateObject("AudioController");
  auto& audio = audioObject.AddComponent<Engine::AudioController>();
  audio.SoundsVolume = 0.8f;
  audio.MusicVolume = 0.8f;
  for (const auto& [name, clip, volume] :
       {std::tuple{"ClickUi", "Sounds\\ClickUi", 0.7f}, std::tuple{"ClickKey", "Sounds\\ClickKey", 0.5f}}) {
    auto& source = audioObject.CreateChild(name).AddComponent<Platform::Sdl::AudioSource>();
    source.clip = clip;
    source.volume = volume;
  }

  auto& scenesManager = scene.CreateObject("ScenesManager").AddComponent<Engine::Scenes::ScenesManager>();
  auto& engine = scene.CreateObject("GameEngine").AddComponent<Engine::GameEngine>();
  engine.scenesManager = &scenesManager;

  // With --start the game scene opens together with this one, and the
  // first frame shows it; otherwise the first frame loads the main menu.
  const Platform::AppOptions& options = Platform::AppOptions::Current();
  if (options.Has("--stats-url")) {
    Engine::MakerSettings settings = Engine::MakerSettings::Current();
    settings.statsUrl = options.Values("--stats-url")[0];
    Engine::MakerSettings::Set(std::move(settings));
  }
  if (options.Has("--start")) {
    std::string error;
    const auto parsed = ParseLevelChoice(options.Values("--start"), &error);
    if (!parsed) throw std::invalid_argument(error);  // main has refused it already
    OpenGameWith(scene, *parsed);
  }
}

}  // namespace Scenes
