#include "Scripts/MainMenu/MainMenuController.h"

#include <algorithm>

#include "Platform/Core/Ease.h"
#include "Platform/Ui/UiRect.h"
#include "Scripts/Engine/GameEngine.h"
#include "Scripts/Engine/TimedLocks.h"
#include "Scripts/Engine/UserConsent/UserConsent.h"
#include "Scripts/Extensions/UiRectExtensions.h"
#include "Scripts/Game/Level/LevelPackMethods.h"
#include "Scripts/Game/Level/LevelTimer.h"
#include "Scripts/Game/Results/ResultsManager.h"
#include "Scripts/MainMenu/Dialogs/AskForRateDialog.h"

namespace MainMenu {

using Engine::Scenes::HideSceneContext;
using Engine::Scenes::SceneName;
using Extensions::UiRectExtensions;
using Game::Level::LevelPackId;
using Game::Level::LevelPackMethods;

namespace {
constexpr float kSlide = 0.5f;
constexpr float kLogoLead = 0.15f;
constexpr float kStartupFade = 1.5f;

void Slide(Platform::Ui::UiRect& rect, Platform::Vec2 by, Platform::Ease ease) {
  UiRectExtensions::DOAnchorMinBy(rect, by, kSlide).SetEase(ease);
  UiRectExtensions::DOAnchorMaxBy(rect, by, kSlide).SetEase(ease);
}
}  // namespace

MainMenuController* MainMenuController::Get() {
  return Platform::Object::FindComponent<MainMenuController>("MainMenuController");
}

void MainMenuController::Awake() { _userConsent = Engine::UserConsent::UserConsent::Get(); }

void MainMenuController::Update() { AskForRateAndroid(); }

void MainMenuController::AskForRateAndroid() {
  if (_handledRateAsking || !_userConsent || !_userConsent->canRequestAds) return;
  Engine::AskForRateManager& manager = Engine::GameEngine::Get()->AskForRateManager;
  if (askForRateDialog && manager.CanAskForRate()) askForRateDialog->Show();
  _handledRateAsking = true;
  manager.DontAskAgainInThisSession();
}

void MainMenuController::Start() {
  // Nothing of the menu is on screen until the switch shows it.
  logo->GetObject().SetActive(false);
  panel->GetObject().SetActive(false);
}

void MainMenuController::ShowScene(SceneName prevScene) { StartSequence(ShowSequence(prevScene)); }

void MainMenuController::HideScene(SceneName, std::shared_ptr<HideSceneContext> context) {
  StartSequence(HideSequence(std::move(context)));
}

Platform::Sequence MainMenuController::ShowSequence(SceneName prevScene) {
  logo->GetObject().SetActive(true);
  if (prevScene == SceneName::None) {
    // The first appearance of the run: the title alone for a moment.
    co_await Platform::Wait::Seconds(kStartupFade);
    panel->GetObject().SetActive(true);
    UiRectExtensions::MoveAnchorsBy(*panel, {1, 0});
    Slide(*panel, {-1, 0}, Platform::Ease::InOutSine);
  } else {
    UiRectExtensions::MoveAnchorsBy(*logo, {0, 1});
    Slide(*logo, {0, -1}, Platform::Ease::OutCubic);
    panel->GetObject().SetActive(true);
    UiRectExtensions::MoveAnchorsBy(*panel, {-1, 0});
    Slide(*panel, {1, 0}, Platform::Ease::InOutSine);
  }
  co_await Platform::Wait::NextFrame();
}

Platform::Sequence MainMenuController::HideSequence(std::shared_ptr<HideSceneContext> context) {
  Slide(*logo, {0, 1}, Platform::Ease::InCubic);
  co_await Platform::Wait::Seconds(kLogoLead);
  Slide(*panel, {-1, 0}, Platform::Ease::InOutSine);
  context->CanShowNextScene = true;
  co_await Platform::Wait::Seconds(kSlide);
  context->CanUnloadScene = true;
}

int MainMenuController::NextLevel(LevelPackId levelPackId) {
  if (LevelPackMethods::IsDaily(levelPackId)) {
    const Game::Level::LevelTimer* timer = Game::Level::LevelTimer::Get();
    return timer ? std::clamp(timer->GetCurrentLevel(), 1, LevelPackMethods::GetLevels(levelPackId)) : 1;
  }
  const int levels = LevelPackMethods::GetLevels(levelPackId);
  const Game::Results::ResultsManager* results = Game::Results::ResultsManager::Get();
  const int played = results ? results->PlayedCount(levelPackId) : 0;
  if (played >= levels) return LevelPackMethods::IsPractice(levelPackId) ? 1 : levels;
  return played + 1;
}

void MainMenuController::ButtonClicked(LevelPackId levelPackId) {
  Engine::TimedLocks* locks = Engine::TimedLocks::Get();
  if (locks && !locks->CanLock("button_click", 0.5f)) return;
  Engine::GameEngine::Get()->StartGame(levelPackId, NextLevel(levelPackId));
}

}  // namespace MainMenu
