#include "Scenes/StartupScene.h"

#include "Platform/Core/AppOptions.h"
#include "Platform/Core/Version.h"
#include "Platform/Ui/EventSystem.h"
#include "Scenes/LevelStarter.h"
#include "Scripts/Engine/DragThresholdRecalculator.h"
#include "Scripts/Engine/MakerSettings.h"
#include "Scripts/Game/Level/LevelTimer.h"
#include "Scripts/Game/Results/ResultsManager.h"
#include "Scripts/StatsClient/StatsSender.h"

namespace Scenes {

void BuildStartupScene(Platform::Scene& scene) {
  scene.CreateObject("EventSystem").AddComponent<Platform::Ui::EventSystem>();
  scene.CreateObject("DragThresholdRecalculator").AddComponent<Engine::DragThresholdRecalculator>();
  scene.CreateObject("ResultsManager").AddComponent<Game::Results::ResultsManager>();
  auto& statsSender =
      scene.CreateObject(StatsClient::StatsSender::ObjectName).AddComponent<StatsClient::StatsSender>();

  // Daily level 1 is the puzzle of 1 December 2026; the next one arrives at
  // midnight. With the change at hour 0 the level of the first day is already
  // its second, so the first day is set one day later.
  auto& timer = scene.CreateObject("LevelTimer").AddComponent<Game::Level::LevelTimer>();
  timer.firstDayYear = 2026;
  timer.firstDayMonth = 12;
  timer.firstDayDay = 2;
  timer.hourOfNextLevel = 0;

  // Until the main menu exists, the game opens on the level of --start, or
  // on the first practice level.
  LevelChoice choice;
  const Platform::AppOptions& options = Platform::AppOptions::Current();
  if (options.Has("--stats-url")) {
    Engine::MakerSettings settings = Engine::MakerSettings::Current();
    settings.statsUrl = options.Values("--stats-url")[0];
    Engine::MakerSettings::Set(std::move(settings));
  }
  statsSender.Init(Engine::MakerSettings::Current().statsUrl, "tavrenquilandroid");
  statsSender.Event("start", {{"version", Platform::kVersionText}});
  if (options.Has("--start")) {
    std::string error;
    const auto parsed = ParseLevelChoice(options.Values("--start"), &error);
    if (!parsed) throw std::invalid_argument(error);  // main has refused it already
    choice = *parsed;
  }
  scene.CreateObject("LevelStarter").AddComponent<LevelStarter>().choice = choice;
}

}  // namespace Scenes
