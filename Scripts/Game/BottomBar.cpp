/*
 * Chooses the buttons to offer after a game, slides the bar in and passes taps on to
 * GameController. Show makes the choice from the pack, the level number and the stored result, so
 * the result has to be stored before the call. Taps and the Return key end in the same click
 * handlers, which ignore input once GameController is moving on.
 */
#include "Scripts/Game/BottomBar.h"

#include "Platform/Core/Runtime.h"
#include "Platform/Widgets/Label.h"
#include "Platform/Widgets/UiRect.h"
#include "Scripts/Engine/AudioController.h"
#include "Scripts/Engine/GameEngine.h"
#include "Scripts/Extensions/UiRectExtensions.h"
#include "Scripts/Game/Board/Board.h"
#include "Scripts/Game/GameController.h"
#include "Scripts/Game/Level/LevelPackMethods.h"
#include "Scripts/Game/Results/ResultsManager.h"
#include "Scripts/Game/Utils/Text.h"

namespace Game {

using Extensions::UiRectExtensions;
using Game::Level::LevelPackMethods;

void BottomBar::Awake() {
  _audioController = Engine::AudioController::Get();
  _gameEngine = Engine::GameEngine::Get();
  _resultsManager = Game::Results::ResultsManager::Get();
  _uiRect = GetComponent<Platform::Widgets::UiRect>();
}

void BottomBar::Show(Game::Level::LevelPackId levelPackId, int levelNumber) {
  // Awake comes with the first activation: the services are needed now.
  GetObject().SetActive(true);
  const auto result = _resultsManager ? _resultsManager->GetResult(levelPackId, levelNumber) : std::nullopt;
  // No results manager or no stored result counts as not won.
  const bool won = result && result->State == Game::Results::ResultState::Finished;
  // Only practice levels have to be won to go on; other packs go on after a loss too.
  const bool goOn = !LevelPackMethods::IsPractice(levelPackId) || won;
  // In a pack of 20 levels, number 20 is the last, and the way back takes the place of the next
  // puzzle.
  const bool last = levelNumber >= LevelPackMethods::GetLevels(levelPackId);
  if (nextPuzzleButton) nextPuzzleButton->SetActive(goOn && !last);
  if (backButton) backButton->SetActive(goOn && last);
  if (helpButton) helpButton->SetActive(!goOn);
  if (retryPuzzleButton) retryPuzzleButton->SetActive(!goOn);
  if (lostLabel) {
    const Game::Board::Board* board = gameController ? gameController->board : nullptr;
    lostLabel->GetObject().SetActive(!goOn && board);
    if (board) lostLabel->text = "LOST - " + Game::Utils::ToUpper(board->solution);
  }

  if (!_uiRect) return;
  // A slide still under way ends in place first, or the two would fight.
  Platform::Tweens::Kill(GetObject(), true);
  // Both anchors drop by one parent height and rise by the same amount with equal time and easing,
  // so the bar keeps its height: anchors at 0 and 0.2 start from -1 and -0.8.
  UiRectExtensions::MoveAnchorsBy(*_uiRect, {0, -1});
  UiRectExtensions::DOAnchorMinBy(*_uiRect, {0, 1}, 0.5f).SetEase(Platform::Ease::OutCubic);
  UiRectExtensions::DOAnchorMaxBy(*_uiRect, {0, 1}, 0.5f).SetEase(Platform::Ease::OutCubic);
}

void BottomBar::Hide() {
  // A slide still under way would leave the bar out of place next time.
  Platform::Tweens::Kill(GetObject(), true);
  GetObject().SetActive(false);
}

// A missing controller counts as answered, which lets the click handlers use gameController
// without a check of their own.
bool BottomBar::Answered() const { return !gameController || gameController->MovingOn(); }

void BottomBar::OnHelpClick() {
  if (Answered()) return;
  gameController->ShowHelpPanel(false);
}

void BottomBar::OnBackClick() {
  if (Answered()) return;
  gameController->ExitToMainMenu();
}

void BottomBar::OnRetryPuzzleClick() {
  if (Answered()) return;
  // Played after the check above, so an ignored tap stays silent.
  if (_audioController) _audioController->PlayClickUi();
  gameController->RestartPuzzle();
}

void BottomBar::OnNextPuzzleClick() {
  if (Answered()) return;
  if (_audioController) _audioController->PlayClickUi();
  gameController->NextPuzzle();
}

// Show leaves at most one of these three buttons active, so the order matters only if they are
// switched elsewhere. Going through the handlers keeps their check against a second answer.
void BottomBar::OnDefaultAction() {
  const auto shown = [](const Platform::Object* button) { return button && button->ActiveSelf(); };
  if (shown(nextPuzzleButton)) {
    OnNextPuzzleClick();
  } else if (shown(retryPuzzleButton)) {
    OnRetryPuzzleClick();
  } else if (shown(backButton)) {
    OnBackClick();
  }
}

void BottomBar::Update() {
  // Not while the help pages lie over the bar: Return is theirs then.
  if (gameController && gameController->HelpPanelShown()) return;
  // Nor while a dialog or an advert lies over the screen.
  if (_gameEngine && _gameEngine->GamePlayBlocked) return;
  // ClickController makes the same test before it takes Return as enter, so both give way alike.
  if (gameController && gameController->FocusTakesReturn()) return;
  if (GetRuntime().GetInput().KeyDown(Platform::Key::Return)) OnDefaultAction();
}

}  // namespace Game
