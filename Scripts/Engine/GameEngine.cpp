/*
 * Brings the application up and moves it between scenes. Awake sets the frame rate, starts the
 * statistics and counts the run; the first Update then has the advert displayer make its check and
 * opens the first scene. Later scene changes go through scenesManager, with a callback that hands
 * the arguments to the new scene's entry object.
 */
#include "Scripts/Engine/GameEngine.h"

#include "Platform/Core/AppOptions.h"
#include "Platform/Core/Runtime.h"
#include "Scripts/Engine/Ad/InterstitialAdDisplayer.h"
#include "Scripts/Engine/MakerSettings.h"
#include "Scripts/Engine/Scenes/SceneEntries.h"
#include "Scripts/Engine/Scenes/ScenesManager.h"
#include "Scripts/StatsClient/StatsSender.h"

namespace Engine {

using Engine::Scenes::SceneName;

GameEngine* GameEngine::Get() { return Platform::Object::FindComponent<GameEngine>("GameEngine"); }

void GameEngine::Awake() {
  GetRuntime().GetTime().SetTargetFrameRate(60);
  _statsSender = StatsClient::StatsSender::Get();
  if (_statsSender) _statsSender->Init(MakerSettings::Current().statsUrl, "tavrenquilandroid");
  PrefsManager.IncreaseTimesRun();
  if (_statsSender)
    _statsSender->Event("start", {{"version", Platform::AppOptions::Current().Identity().version}});
}

void GameEngine::Update() {
  // Once the first scene is on its way there is nothing more to do here.
  RestUntilChange();
  // Update can run again after a change, so this flag keeps the first scene from being prepared
  // twice.
  if (_preparedFirstScene) return;
  _preparedFirstScene = true;
  PrepareFirstScene();
}

void GameEngine::PrepareFirstScene() {
  if (Ad::InterstitialAdDisplayer* displayer = Ad::InterstitialAdDisplayer::Get())
    displayer->CheckForEnoughPlaying();
  const SceneName initial = scenesManager->FindInitialScene();
  // A scene that was found is shown; None means the main menu has to be loaded instead.
  if (initial != SceneName::None) {
    scenesManager->Show(initial);
  } else {
    scenesManager->Load(SceneName::MainMenu);
  }
}

void GameEngine::OpenMainMenu() { scenesManager->Transition(SceneName::MainMenu); }

void GameEngine::OpenMainMenu(Game::Level::LevelPackId returnFromLevelPackId) {
  // The entry is looked up when the callback runs, not now, and the id is captured by value so
  // that the callback can outlive this call.
  scenesManager->Transition(SceneName::MainMenu, [returnFromLevelPackId] {
    if (Scenes::MainMenuEntry* menu = Scenes::MainMenuEntry::Get())
      menu->SetReturnFromLevelType(returnFromLevelPackId);
  });
}

void GameEngine::StartGame(Game::Level::LevelPackId levelPackId, int levelNumber) {
  scenesManager->Transition(SceneName::Game, [levelPackId, levelNumber] {
    if (Scenes::GameSceneEntry* game = Scenes::GameSceneEntry::Get())
      game->InitGame(levelPackId, levelNumber);
  });
}

}  // namespace Engine
