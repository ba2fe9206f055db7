/*
 * Ties the board, keyboard, panels, saved game and result store together around one pack and level
 * number. InitGame sets that pair, and StartGame builds the screen from it, replays a saved game
 * and may go straight on to the end of the game. A win or a loss is recorded, then reported, then
 * handed to GameOver, which shows the bottom bar for practice and the statistics panel for other
 * packs. Moves to another puzzle or the menu are guarded by _movingOn and _leaving, so that one is
 * under way at a time.
 */
#include "Scripts/Game/GameController.h"

#include <stdexcept>

#include "Platform/Core/Runtime.h"

#include "Scripts/Engine/Ad/InterstitialAdDisplayer.h"
#include "Scripts/Engine/AudioController.h"
#include "Scripts/Engine/TimedLocks.h"
#include "Scripts/Engine/Ui/KeyboardFocus.h"
#include "Scripts/Game/Board/Board.h"
#include "Scripts/Game/BottomBar.h"
#include "Scripts/Game/GameSaver/GameSaver.h"
#include "Scripts/Game/HelpPanel/HelpPanel.h"
#include "Scripts/Game/Keyboard/Keyboard.h"
#include "Scripts/Game/Level/LevelLoader.h"
#include "Scripts/Game/Level/LevelPackMethods.h"
#include "Scripts/Game/Results/ResultsManager.h"
#include "Scripts/Game/SceneController.h"
#include "Scripts/Game/ScreenPositioner.h"
#include "Scripts/Game/Statistics/StatisticsCalculator.h"
#include "Scripts/Game/Statistics/StatisticsPanel.h"
#include "Scripts/Game/TopHeader.h"
#include "Scripts/Game/Utils/Text.h"
#include "Scripts/StatsClient/StatsSender.h"

namespace Game {

using Game::Level::LevelLoader;
using Game::Level::LevelPackMethods;
using Game::Results::Result;
using Game::Results::ResultState;

GameController* GameController::Get() {
  return Platform::Object::FindComponent<GameController>("Controllers");
}

void GameController::Awake() {
  // A lookup may leave its pointer null. The others are tested before use, while a missing results
  // store makes Results() throw.
  _resultsManager = Game::Results::ResultsManager::Get();
  _interstitialAdDisplayer = Engine::Ad::InterstitialAdDisplayer::Get();
  _audioController = Engine::AudioController::Get();
  _timedLocks = Engine::TimedLocks::Get();
  _statsSender = StatsClient::StatsSender::Get();
}

// Only stores the choice; the screen keeps the old puzzle until StartGame runs.
void GameController::InitGame(Game::Level::LevelPackId levelPackId, int levelNumber) {
  _levelPackId = levelPackId;
  _levelNumber = levelNumber;
}

void GameController::StartGame() {
  const int attempts = LevelPackMethods::GetAttempts(_levelPackId);
  const int letters = LevelPackMethods::GetLetters(_levelPackId);
  // Decoded before the screen is touched, so an exception here leaves the earlier board standing.
  const auto level = LevelLoader::Decode(_levelPackId, LevelLoader::LoadAsset(_levelPackId), _levelNumber);
  screenPositioner->StartGame(5, attempts, letters, level.RevealMode);
  board->StartGame(level.Solution, attempts, level.RevealMode, level.RevealDirections);
  keyboard->ShowAndPosition();
  UpdateTopHeader();
  if (bottomBar) bottomBar->Hide();
  // Sent before LoadGame, which may itself report a win or a loss, so the start comes first.
  // Reopening a level sends it again.
  SendStartedEvent();
  // Must follow board->StartGame, since the saved words are replayed onto the board set up there.
  LoadGame();
  board->blocked = false;
  // Asked after LoadGame, which may just have recorded the result. Practice stays open even with a
  // win on record, so that it can be played again.
  if (!LevelPackMethods::IsPractice(_levelPackId) && Results().GetResult(_levelPackId, _levelNumber)) {
    board->blocked = true;
  }
}

void GameController::LoadGame() {
  if (LevelPackMethods::IsPractice(_levelPackId)) return;
  // Taken before the replay: a result already on record leads to GameOver alone, so the game is
  // neither recorded nor reported twice. The replay still runs, to put the words back on the
  // board.
  const auto result = Results().GetResult(_levelPackId, _levelNumber);
  const bool replayed = gameSaver->LoadGame(_levelPackId, _levelNumber);
  if (result) {
    GameOver();
    return;
  }
  // The game ended between the save of its last guess and the record of its
  // result: finish the record now, so the board is never left full or solved
  // and still open.
  if (replayed && board->tries > 0 && board->IsSolved()) {
    Finished();
  } else if (replayed && board->IsLost()) {
    Lost();
  }
}

void GameController::SaveGame() {
  // Practice is left out here as in LoadGame, so a practice level starts afresh.
  if (!LevelPackMethods::IsPractice(_levelPackId)) gameSaver->Save(_levelPackId, _levelNumber);
}

void GameController::Finished() {
  const Result result(_levelPackId, _levelNumber, ResultState::Finished, board->tries);
  const auto existing = Results().GetResult(_levelPackId, _levelNumber);
  // A practice level is replayed at will: its one entry takes every new
  // win, whatever the file held for it (a loss or a start, written by hand).
  if (LevelPackMethods::IsPractice(_levelPackId) && existing) {
    Results().UpdateResult(result);
  } else {
    // Also the way for a first practice win, which has no entry to update yet.
    Results().Add(result);
  }
  SendFinishedOrLostEvent(ResultState::Finished, board->tries);
  // Must come after the result is stored, because the figures are calculated from the store.
  SendStats();
  GameOver();
}

void GameController::Lost() {
  // A practice loss is not recorded, though its event is still sent.
  if (!LevelPackMethods::IsPractice(_levelPackId)) {
    Results().Add(Result(_levelPackId, _levelNumber, ResultState::Lost, board->tries));
  }
  SendFinishedOrLostEvent(ResultState::Lost, board->tries);
  SendStats();
  GameOver();
}

// Reached from a game that has just ended and also from LoadGame for a level already on record, so
// the advert displayer counts both.
void GameController::GameOver() {
  if (_interstitialAdDisplayer) {
    _interstitialAdDisplayer->CheckForEnoughPlaying();
    _interstitialAdDisplayer->FinishedLevel();
  }
  if (LevelPackMethods::IsPractice(_levelPackId)) {
    ShowBottomBar();
  } else {
    ShowStatisticsPanel();
  }
  if (topHeader) topHeader->EnableButtons();
}

// The bar and the keyboard take turns: this hides the keyboard, and ShowStatisticsPanel brings it
// back and hides the bar.
void GameController::ShowBottomBar() {
  keyboard->GetObject().SetActive(false);
  if (bottomBar) bottomBar->Show(_levelPackId, _levelNumber);
}

void GameController::ShowStatisticsPanel() {
  keyboard->GetObject().SetActive(true);
  if (bottomBar) bottomBar->Hide();
  if (statisticsPanel) statisticsPanel->Show(board->solution, _levelPackId, _levelNumber);
}

void GameController::OnStatisticsClick() {
  // A refused lock drops the tap before the click sound and the panel.
  if (_timedLocks && !_timedLocks->CanLock("statistics", 0.5f)) return;
  if (_audioController) _audioController->PlayClickUi();
  ShowStatisticsPanel();
}

void GameController::HideStatisticsPanel() {
  if (statisticsPanel) statisticsPanel->Close();
  // A daily pack, or a level without a result, keeps the keyboard that ShowStatisticsPanel left on
  // screen.
  if (!LevelPackMethods::IsDaily(_levelPackId) && Results().GetResult(_levelPackId, _levelNumber)) {
    ShowBottomBar();
  }
}

void GameController::ShowHelpPanel(bool plusAndPro) {
  if (!helpPanel) return;
  board->blocked = true;
  // The callback captures the board pointer and not this controller, so the board must live until
  // the help calls it.
  Game::Board::Board* playBoard = board;
  helpPanel->Show([playBoard] { playBoard->blocked = false; }, plusAndPro);
}

void GameController::SceneIsReady() {
  if (!helpPanel) return;
  // The general help goes first, and the return keeps the Plus or Pro pages from opening over it
  // in the same call.
  if (helpPanel->ShouldShowHelp()) {
    ShowHelpPanel(false);
    return;
  }
  const auto mode = LevelPackMethods::GetRevealMode(_levelPackId);
  if ((mode == Game::Level::RevealMode::Plus && helpPanel->ShouldShowHelpForPlus()) ||
      (mode == Game::Level::RevealMode::Pro && helpPanel->ShouldShowHelpForPro())) {
    ShowHelpPanel(true);
  }
}

bool GameController::HelpPanelShown() const { return helpPanel && helpPanel->HoldsKeys(); }

bool GameController::FocusTakesReturn() const { return keyboardFocus && keyboardFocus->TakesReturn(); }

void GameController::Update() {
  RestUntilChange();
  if (GetRuntime().GetInput().KeyDown(Platform::Key::Escape)) OnEscape();
}

void GameController::OnEscape() {
  // The help closes itself on Escape, when its page lets it.
  if (HelpPanelShown() || MovingOn()) return;
  // The open panel uses up the key press; without the return the same press would also go on to
  // the menu.
  if (statisticsPanel && statisticsPanel->visible) {
    statisticsPanel->OnClose();
    return;
  }
  // Not behind an advert, nor before the screen has come in.
  if (sceneController && !sceneController->IsSceneReady()) return;
  if (topHeader && !(_interstitialAdDisplayer && _interstitialAdDisplayer->Showing))
    topHeader->OnMainMenuClick();
}

void GameController::NextPuzzle() {
  // One tap, one next puzzle: a second one while the first is under way
  // (an advert before it, the panel sliding out) would skip a level.
  if (MovingOn()) return;
  // In a pack of 100 levels, 99 leads to 100 and 100 leads to the menu. This runs before _movingOn
  // is set, because ExitToMainMenu does nothing while MovingOn is true.
  if (_levelNumber == LevelPackMethods::GetLevels(_levelPackId)) {
    ExitToMainMenu();
    return;
  }
  ++_levelNumber;
  // Set before the sequence starts, because the sequence clears it. Set afterwards, it could stay
  // true if the sequence had already run through, and later taps would all be refused.
  _movingOn = true;
  StartSequence(DisplayInterstitialAndStartGame());
}

// The same path as NextPuzzle with the number unchanged, so StartGame decodes the same level
// again.
void GameController::RestartPuzzle() {
  if (MovingOn()) return;
  _movingOn = true;
  StartSequence(DisplayInterstitialAndStartGame());
}

Platform::Sequence GameController::DisplayInterstitialAndStartGame() {
  if (_interstitialAdDisplayer && _interstitialAdDisplayer->ShouldBeShown())
    co_await DisplayInterstitialSequence("next_puzzle");
  // Cleared before StartGame, so an exception there does not leave the player unable to move on.
  _movingOn = false;
  StartGame();
}

// The place is taken by value so that it lives in the coroutine's own frame. The caller has
// already tested the displayer for null.
Platform::Sequence GameController::DisplayInterstitialSequence(std::string place) {
  _interstitialAdDisplayer->Show(std::move(place));
  const auto showing = [this] { return _interstitialAdDisplayer->Showing; };
  // When Show brought up no advert there is nothing to wait for, and the sequence goes straight
  // on.
  if (showing()) co_await Platform::Wait::While(showing);
}

void GameController::ExitToMainMenu() {
  // The screen leaves once; a second tap would start a second exit.
  if (MovingOn()) return;
  // Nothing in this class sets it back, so once the exit has begun this controller takes no
  // further move.
  _leaving = true;
  // The keys belong to the menu from now on.
  if (keyboardFocus) keyboardFocus->SetEnabled(false);
  sceneController->ExitToMainMenu(_levelPackId);
}

std::string GameController::StatsLevel() const {
  return LevelPackMethods::GetId(_levelPackId) + "_" + std::to_string(_levelNumber);
}

void GameController::SendStartedEvent() {
  if (_statsSender) _statsSender->Event("started", {{"level", StatsLevel()}});
}

void GameController::SendFinishedOrLostEvent(ResultState state, int attempts) {
  if (!_statsSender) return;
  // A state other than Finished is sent as lost.
  _statsSender->Event(state == ResultState::Finished ? "finished" : "lost",
                      {{"level", StatsLevel()}, {"tries", std::to_string(attempts)}});
}

void GameController::SendStats() {
  if (!_statsSender || !LevelPackMethods::IsDaily(_levelPackId)) return;
  const auto results = Results().GetAllResults(_levelPackId);
  const Game::Statistics::Statistics statistics = Game::Statistics::StatisticsCalculator::Calculate(
      results, _levelNumber, LevelPackMethods::GetAttempts(_levelPackId));
  std::string counts;
  for (const auto& item : statistics.AttemptsDistribution) {
    // The separator is left out only before the first count, so 0, 2 and 5 games read "0, 2, 5".
    counts += (counts.empty() ? "" : ", ") + std::to_string(item.Games);
  }
  // Here "level" carries the pack id alone, without the level number of the other events. Three
  // wins in four games read "3 / 4".
  _statsSender->Event(
      "stats", {{"level", LevelPackMethods::GetId(_levelPackId)},
                {"finished", std::to_string(statistics.Win) + " / " + std::to_string(statistics.Played)},
                {"counts", counts}});
}

std::string GameController::HeaderPackLabel() const {
  return Game::Utils::ToUpper(LevelPackMethods::GetLabel(_levelPackId));
}

std::string GameController::HeaderLevelText() const {
  // Level 12 reads "DAILY - 12" in a daily pack and "12 / 100" in another pack of 100 levels.
  if (LevelPackMethods::IsDaily(_levelPackId)) return "DAILY - " + std::to_string(_levelNumber);
  return std::to_string(_levelNumber) + " / " + std::to_string(LevelPackMethods::GetLevels(_levelPackId));
}

void GameController::UpdateTopHeader() {
  if (!topHeader) return;
  topHeader->SetLabels(HeaderTitle(), HeaderPackLabel(), HeaderLevelText());
  // Matches GameOver, which opens no statistics panel for practice.
  if (LevelPackMethods::IsPractice(_levelPackId)) {
    topHeader->HideStatisticsButton();
  } else {
    topHeader->ShowStatisticsButton();
  }
}

Game::Results::ResultsManager& GameController::Results() const {
  // Results cannot be skipped like sound or adverts, so a missing store stops with a message
  // instead of a null dereference.
  if (!_resultsManager) throw std::logic_error("Controllers: no ResultsManager object is loaded");
  return *_resultsManager;
}

// The pointers left out here, such as topHeader and helpPanel, may stay null and are tested
// wherever they are used.
void GameController::RequireReferences(Platform::RequiredReferences& required) const {
  required.Require("board", board);
  required.Require("keyboard", keyboard);
  required.Require("sceneController", sceneController);
  required.Require("screenPositioner", screenPositioner);
  required.Require("gameSaver", gameSaver);
}

}  // namespace Game
