/*
 * Runs the game screen's entrance, departure and return to the menu as coroutines that wait
 * between steps. The exit sequence closes an open statistics panel, shows an advert if one is due
 * and then asks the engine for the main menu. The hide sequence is started separately through
 * HideScene and reports its progress through two flags in the context shared with the caller.
 * _fastSceneHide links the two: once an advert was shown on the way out, the hide skips its
 * slides.
 */
#include "Scripts/Game/SceneController.h"

#include "Platform/Core/Ease.h"
#include "Platform/Core/Scene.h"
#include "Platform/Widgets/UiRect.h"
#include "Scripts/Engine/Ad/InterstitialAdDisplayer.h"
#include "Scripts/Engine/GameEngine.h"
#include "Scripts/Game/Board/Board.h"
#include "Scripts/Game/BottomBar.h"
#include "Scripts/Game/GameController.h"
#include "Scripts/Game/Keyboard/Keyboard.h"
#include "Scripts/Game/ScreenPositioner.h"
#include "Scripts/Game/Statistics/StatisticsPanel.h"
#include "Scripts/Game/TopHeader.h"
#include "Scripts/Game/WaitIndicator.h"

namespace Game {

using Engine::Scenes::HideSceneContext;
using Engine::Scenes::SceneName;

namespace {
constexpr double kSlide = 0.5;
constexpr double kHeaderLead = 0.15;
}  // namespace

SceneController* SceneController::Get(const Platform::Object& asker) {
  return asker.GetScene().FindComponent<SceneController>("SceneController");
}

SceneController* SceneController::Get() {
  return Platform::Object::FindComponent<SceneController>("SceneController");
}

void SceneController::Awake() {
  _gameEngine = Engine::GameEngine::Get();
  // May be null: both sequences that show adverts test it first and then go on without one.
  _interstitialAdDisplayer = Engine::Ad::InterstitialAdDisplayer::Get();
}

void SceneController::Start() {
  // The scene arrives with nothing of the game on screen; the show
  // sequence brings it in.
  canvas->SetActive(false);
  waitIndicator->GetObject().SetActive(false);
  board->GetObject().SetActive(false);
  keyboard->GetObject().SetActive(false);
}

void SceneController::ShowScene(SceneName) { StartSequence(ShowSequence()); }

void SceneController::HideScene(SceneName, std::shared_ptr<HideSceneContext> context) {
  StartSequence(HideSequence(std::move(context)));
}

void SceneController::ExitToMainMenu(Game::Level::LevelPackId returnFromLevelPackId) {
  StartSequence(ExitSequence(returnFromLevelPackId));
}

Platform::Sequence SceneController::ShowSequence() {
  // An advert due at the entrance comes first; the screen waits for it.
  if (_interstitialAdDisplayer && _interstitialAdDisplayer->ShouldBeShown()) {
    co_await Platform::Wait::Seconds(0.25);
    co_await AdvertStep("start");
  }
  canvas->SetActive(true);
  // Uses the puzzle size the positioner holds at this moment, 5 by 5 until its StartGame sets
  // another.
  screenPositioner->Position();
  board->GetObject().SetActive(true);
  gameController->StartGame();

  board->SlideFromRight();
  if (topHeader) topHeader->SlideFromTop();
  keyboard->SlideFromRight();
  // IsSceneReady stays false during this wait, so the puzzle counts as ready only after the
  // entrance.
  co_await Platform::Wait::Seconds(kSlide);
  gameController->SceneIsReady();
  _sceneReady = true;
  co_await Platform::Wait::NextFrame();
}

// The context is taken by value so that the coroutine keeps its own share of it across the waits.
Platform::Sequence SceneController::HideSequence(std::shared_ptr<HideSceneContext> context) {
  _sceneReady = false;
  if (_fastSceneHide) {
    context->CanShowNextScene = true;
    co_await Platform::Wait::NextFrame();
    context->CanUnloadScene = true;
    co_return;
  }
  if (topHeader) topHeader->SlideToTop();
  co_await Platform::Wait::Seconds(kHeaderLead);
  board->SlideToRight();
  keyboard->SlideToRight();
  context->CanShowNextScene = true;
  co_await Platform::Wait::Seconds(kSlide);
  // The next scene may show after about 0.15 s, but this one may be unloaded only after about 0.65
  // s, so board and keyboard still exist while they slide out.
  context->CanUnloadScene = true;
}

Platform::Sequence SceneController::ExitSequence(Game::Level::LevelPackId returnFromLevelPackId) {
  if (bottomBar) bottomBar->Hide();
  if (statisticsPanel && statisticsPanel->visible) {
    statisticsPanel->Close();
    const auto open = [this] { return statisticsPanel->visible; };
    // Holds back both the advert and the menu until the panel reports itself no longer visible.
    co_await Platform::Wait::While(open);
  }
  if (_interstitialAdDisplayer && _interstitialAdDisplayer->ShouldBeShown()) {
    co_await AdvertStep("menu");
    // Behind the closed advert the screen is cleared at once, and the scene
    // leaves without animation.
    _fastSceneHide = true;
    canvas->SetActive(false);
    board->GetObject().SetActive(false);
    keyboard->GetObject().SetActive(false);
  }
  _gameEngine->OpenMainMenu(returnFromLevelPackId);
}

// Needs a non-null displayer, which both callers check beforehand. Ends once Showing is false.
Platform::Sequence SceneController::AdvertStep(std::string place) {
  _interstitialAdDisplayer->Show(std::move(place));
  const auto showing = [this] { return _interstitialAdDisplayer->Showing; };
  co_await Platform::Wait::While(showing);
}

}  // namespace Game
