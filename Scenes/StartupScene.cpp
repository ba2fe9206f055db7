#include "Scenes/StartupScene.h"

#include "Platform/Core/AppOptions.h"
#include "Platform/Ui/EventSystem.h"
#include "Scenes/LevelStarter.h"
#include "Scripts/Engine/AudioController.h"
#include "Scripts/Engine/DragThresholdRecalculator.h"
#include "Scripts/Engine/GameEngine.h"
#include "Scripts/Game/Level/LevelTimer.h"
#include "Scripts/Game/Results/ResultsManager.h"

namespace Scenes {

void BuildStartupScene(Platform::Scene& scene) {
  scene.CreateObject("EventSystem").AddComponent<Platform::Ui::EventSystem>();
  scene.CreateObject("GameEngine").AddComponent<Engine::GameEngine>();
  scene.CreateObject("AudioController").AddComponent<Engine::AudioController>();
  scene.CreateObject("DragThresholdRecalculator").AddComponent<Engine::DragThresholdRecalculator>();
  scene.CreateObject("ResultsManager").AddComponent<Game::Results::ResultsManager>();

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
  if (options.Has("--start")) {
    std::string error;
    const auto parsed = ParseLevelChoice(options.Values("--start"), &error);
    if (!parsed) throw std::invalid_argument(error);  // main has refused it already
    choice = *parsed;
  }
  scene.CreateObject("LevelStarter").AddComponent<LevelStarter>().choice = choice;
}

}  // namespace Scenes
