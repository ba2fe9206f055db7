#pragma once

#include <string>

#include "Platform/Core/Component.h"
#include "Platform/Core/Sequence.h"
#include "Scripts/Game/Level/LevelPackId.h"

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
}
namespace Platform::Ui {
class Label;
}
namespace Engine::Ad {
class InterstitialAdDisplayer;
}

namespace Game {

class ScreenPositioner;

// Drives one puzzle on the game screen from its start to a win or a loss,
// records the result, and moves on to the next puzzle.
class GameController : public Platform::Component {
 public:
  // Set when the scene is assembled.
  Game::Board::Board* board = nullptr;
  Game::Keyboard::Keyboard* keyboard = nullptr;
  ScreenPositioner* screenPositioner = nullptr;
  Game::GameSaver::GameSaver* gameSaver = nullptr;
  // The header's three texts, until the header has its own component.
  Platform::Ui::Label* titleLabel = nullptr;
  Platform::Ui::Label* packLabel = nullptr;
  Platform::Ui::Label* levelLabel = nullptr;

  static GameController* Get();

  void InitGame(Game::Level::LevelPackId levelPackId, int levelNumber);
  void StartGame();
  // The screen has come in; the help opens from here when it is due.
  void SceneIsReady();
  void SaveGame();
  void Finished();
  void Lost();
  void GameOver();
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

 protected:
  void RequireReferences(Platform::RequiredReferences& required) const override;
  void Awake() override;

 private:
  void LoadGame();
  Platform::Sequence DisplayInterstitialAndStartGame();
  Platform::Sequence DisplayInterstitialSequence(std::string place);

  Game::Results::ResultsManager* _resultsManager = nullptr;
  Engine::Ad::InterstitialAdDisplayer* _interstitialAdDisplayer = nullptr;
  Game::Results::ResultsManager& Results() const;
  Game::Level::LevelPackId _levelPackId = Game::Level::LevelPackId::Practice;
  int _levelNumber = 1;
};

}  // namespace Game
