#pragma once

#include <cstdint>
#include <string>

#include "Platform/Core/Component.h"
#include "Platform/Core/Sequence.h"
#include "Scripts/Engine/Scenes/SceneEntries.h"
#include "Scripts/Game/Level/LevelPackId.h"
#include "Scripts/Game/Results/ResultState.h"

namespace Game::Board {
class Board;
}
namespace Game::Keyboard {
class Keyboard;
}
namespace Game::GameSaver {
class GameSaver;
}
namespace Game::Results {
class ResultsManager;
}  // namespace Game::Results
namespace StatsClient {
class StatsSender;
}
namespace Game::Statistics {
class StatisticsPanel;
}
namespace Engine::Ad {
class InterstitialAdDisplayer;
}
namespace Game::HelpPanel {
class HelpPanel;
}
namespace Engine {
class AudioController;
class TimedLocks;
}  // namespace Engine
namespace Engine::Ui {
class KeyboardFocus;
}

namespace Game {

class SceneController;
class ScreenPositioner;
class TopHeader;
class BottomBar;

// Drives one puzzle on the game screen from its start to a win or a loss,
// records the result, and moves on to the next puzzle.
class GameController : public Platform::Component, public Engine::Scenes::GameSceneEntry {
 public:
  // Set when the scene is assembled.
  Game::Board::Board* board = nullptr;
  Game::Keyboard::Keyboard* keyboard = nullptr;
  Game::Statistics::StatisticsPanel* statisticsPanel = nullptr;
  SceneController* sceneController = nullptr;
  ScreenPositioner* screenPositioner = nullptr;
  Game::GameSaver::GameSaver* gameSaver = nullptr;
  Game::HelpPanel::HelpPanel* helpPanel = nullptr;
  TopHeader* topHeader = nullptr;
  BottomBar* bottomBar = nullptr;
  // Lets a keyboard reach the screen's buttons; optional.
  Engine::Ui::KeyboardFocus* keyboardFocus = nullptr;

  static GameController* Get();

  void InitGame(Game::Level::LevelPackId levelPackId, int levelNumber) override;
  void StartGame();
  // The screen has come in; the help opens from here when it is due.
  void SceneIsReady();
  void SaveGame();
  void Finished();
  void Lost();
  void GameOver();
  void OnStatisticsClick();
  void HideStatisticsPanel();
  void ShowHelpPanel(bool plusAndPro);
  void NextPuzzle();
  void RestartPuzzle();
  void ExitToMainMenu();
  void UpdateTopHeader();

  Game::Level::LevelPackId GetLevelPackId() const { return _levelPackId; }
  int GetLevelNumber() const { return _levelNumber; }
  // The header's texts for the puzzle being played.
  std::string HeaderTitle() const { return "TAVRENQUIL"; }
  std::string HeaderPackLabel() const;
  std::string HeaderLevelText() const;
  // The help pages lie over the screen, or took this frame's keys.
  bool HelpPanelShown() const;
  // The player has chosen where to go from this puzzle (the next one, the
  // same again, or the menu) and it is under way: further taps are late.
  bool MovingOn() const { return _movingOn || _leaving; }
  // Return presses the button the keyboard's focus is on: the board, the
  // panel and the bar leave it alone.
  bool FocusTakesReturn() const;

 protected:
  void RequireReferences(Platform::RequiredReferences& required) const override;
  void Awake() override;
  void Update() override;

 private:
  // Escape: the back action of what is in front (the help's close, the
  // panel's close), else the header's way to the menu.
  void OnEscape();
  void LoadGame();
  void ShowBottomBar();
  void ShowStatisticsPanel();
  Platform::Sequence DisplayInterstitialAndStartGame();
  Platform::Sequence DisplayInterstitialSequence(std::string place);
  // The usage events of a game; "level" reads like normal1_12.
  void SendStartedEvent();
  void SendFinishedOrLostEvent(Game::Results::ResultState state, int attempts);
  // Daily packs only: the pack's statistics after the game.
  void SendStats();
  std::string StatsLevel() const;

  Game::Results::ResultsManager* _resultsManager = nullptr;
  Engine::AudioController* _audioController = nullptr;
  Engine::TimedLocks* _timedLocks = nullptr;
  Engine::Ad::InterstitialAdDisplayer* _interstitialAdDisplayer = nullptr;
  Game::Results::ResultsManager& Results() const;
  Game::Level::LevelPackId _levelPackId = Game::Level::LevelPackId::Practice;
  int _levelNumber = 1;
  StatsClient::StatsSender* _statsSender = nullptr;
  bool _movingOn = false;
  bool _leaving = false;
};

}  // namespace Game
