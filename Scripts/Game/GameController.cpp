#include "Scripts/Game/GameController.h"

#include <stdexcept>

#include "Platform/Ui/Label.h"
#include "Scripts/Engine/Ad/InterstitialAdDisplayer.h"
#include "Scripts/Game/Board/Board.h"
#include "Scripts/Game/GameSaver/GameSaver.h"
#include "Scripts/Game/Keyboard/Keyboard.h"
#include "Scripts/Game/Level/LevelLoader.h"
#include "Scripts/Game/Level/LevelPackMethods.h"
#include "Scripts/Game/Results/ResultsManager.h"
#include "Scripts/Game/SceneController.h"
#include "Scripts/Game/ScreenPositioner.h"
#include "Scripts/Game/Utils/Text.h"

namespace Game {

using Game::Level::LevelLoader;
using Game::Level::LevelPackMethods;
using Game::Results::Result;
using Game::Results::ResultState;

GameController* GameController::Get() {
  return Platform::Object::FindComponent<GameController>("Controllers");
}

void GameController::Awake() {
  _resultsManager = Game::Results::ResultsManager::Get();
  _interstitialAdDisplayer = Engine::Ad::InterstitialAdDisplayer::Get();
}

void GameController::InitGame(Game::Level::LevelPackId levelPackId, int levelNumber) {
  _levelPackId = levelPackId;
  _levelNumber = levelNumber;
}

void GameController::StartGame() {
  const int attempts = LevelPackMethods::GetAttempts(_levelPackId);
  const int letters = LevelPackMethods::GetLetters(_levelPackId);
  const auto level = LevelLoader::Decode(_levelPackId, LevelLoader::LoadAsset(_levelPackId), _levelNumber);
  screenPositioner->StartGame(5, attempts, letters, level.RevealMode);
  board->StartGame(level.Solution, attempts, level.RevealMode, level.RevealDirections);
  keyboard->ShowAndPosition();
  UpdateTopHeader();
  LoadGame();
  board->blocked = false;
  if (!LevelPackMethods::IsPractice(_levelPackId) && Results().GetResult(_levelPackId, _levelNumber)) {
    board->blocked = true;
  }
}

void GameController::SceneIsReady() {}

void GameController::LoadGame() {
  if (LevelPackMethods::IsPractice(_levelPackId)) return;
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
    Results().Add(result);
  }
  GameOver();
}

void GameController::Lost() {
  if (!LevelPackMethods::IsPractice(_levelPackId)) {
    Results().Add(Result(_levelPackId, _levelNumber, ResultState::Lost, board->tries));
  }
  GameOver();
}

void GameController::GameOver() {
  if (_interstitialAdDisplayer) {
    _interstitialAdDisplayer->CheckForEnoughPlaying();
    _interstitialAdDisplayer->FinishedLevel();
  }
  // The statistics panel and the bottom bar take over from here once they
  // exist; until then the finished board stays on screen.
}

void GameController::NextPuzzle() {
  if (_levelNumber == LevelPackMethods::GetLevels(_levelPackId)) {
    ExitToMainMenu();
    return;
  }
  ++_levelNumber;
  StartSequence(DisplayInterstitialAndStartGame());
}

void GameController::RestartPuzzle() { StartSequence(DisplayInterstitialAndStartGame()); }

Platform::Sequence GameController::DisplayInterstitialAndStartGame() {
  if (_interstitialAdDisplayer && _interstitialAdDisplayer->ShouldBeShown())
    co_await DisplayInterstitialSequence("next_puzzle");
  StartGame();
}

Platform::Sequence GameController::DisplayInterstitialSequence(std::string place) {
  _interstitialAdDisplayer->Show(std::move(place));
  const auto showing = [this] { return _interstitialAdDisplayer->Showing; };
  if (showing()) co_await Platform::Wait::While(showing);
}

void GameController::ExitToMainMenu() {
  if (SceneController* scene = SceneController::Get(GetObject())) scene->ExitToMainMenu(_levelPackId);
}

std::string GameController::HeaderPackLabel() const {
  return Game::Utils::ToUpper(LevelPackMethods::GetLabel(_levelPackId));
}

std::string GameController::HeaderLevelText() const {
  if (LevelPackMethods::IsDaily(_levelPackId)) return "DAILY - " + std::to_string(_levelNumber);
  return std::to_string(_levelNumber) + " / " + std::to_string(LevelPackMethods::GetLevels(_levelPackId));
}

void GameController::UpdateTopHeader() {
  if (titleLabel) titleLabel->text = HeaderTitle();
  if (packLabel) packLabel->text = HeaderPackLabel();
  if (levelLabel) levelLabel->text = HeaderLevelText();
}

Game::Results::ResultsManager& GameController::Results() const {
  if (!_resultsManager) throw std::logic_error("Controllers: no ResultsManager object is loaded");
  return *_resultsManager;
}

void GameController::RequireReferences(Platform::RequiredReferences& required) const {
  required.Require("board", board);
  required.Require("keyboard", keyboard);
  required.Require("screenPositioner", screenPositioner);
  required.Require("gameSaver", gameSaver);
}

}  // namespace Game
