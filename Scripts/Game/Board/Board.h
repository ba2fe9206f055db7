/*
 * Holds the state of one puzzle's grid, with the calls that fill it. ClickController turns taps
 * and typed keys into EnterLetter, RemoveLastLetter and EnterWord, and lets nothing through while
 * blocked is set. The inline queries store nothing: they compare currentRow, currentCol and tries
 * with rows and columns on each call, so their answers are only as current as those counters.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Sequence.h"
#include "Scripts/Game/Level/RevealDirection.h"
#include "Scripts/Game/Level/RevealMode.h"

namespace Game {
class GameController;
class ScreenPositioner;
}  // namespace Game
namespace Game::Dictionary {
class Dictionary;
}
namespace Game::PixelFont {
class PixelFont;
}
namespace Game::GameSaver {
struct SavedGame;
}

namespace Game::Board {

class Cell;
class RevealDirectionTriangle;

// The grid of letter cells of one puzzle: a row per attempt, a column per
// letter. It takes letters into the current row and checks full rows.
class Board : public Platform::Component {
 public:
  // Set when the scene is assembled.
  Game::GameController* gameController = nullptr;
  Game::ScreenPositioner* screenPositioner = nullptr;
  const Platform::Object* cellTemplate = nullptr;
  const Platform::Object* revealDirectionTriangleTemplate = nullptr;
  Game::Dictionary::Dictionary* dictionary = nullptr;

  // Read by cell column when pixels are judged: CalculateNewPixelsStatusesOrdered takes the letter
  // at the cell's column and throws std::out_of_range if the word is too short.
  std::string solution;
  Game::Level::RevealMode revealMode = Game::Level::RevealMode::Normal;
  std::vector<Game::Level::RevealDirection> revealDirections;
  int32_t columns = 0;
  int32_t rows = 0;
  int32_t currentRow = 0;
  int32_t currentCol = 0;
  int32_t tries = 0;
  std::vector<Cell*> cells;
  std::vector<RevealDirectionTriangle*> revealDirectionTriangles;
  bool blocked = false;
  bool solved = false;

  static Board* Get();

  void StartGame(const std::string& newSolution, int attemptsCount, Game::Level::RevealMode mode,
                 const std::vector<Game::Level::RevealDirection>& directions);
  void EnterLetter(const std::string& letter);
  void RemoveLastLetter();
  void EnterWord();
  Cell* GetCell(int row, int column) const;
  std::vector<Cell*> GetCellsAtRow(int row) const;
  std::string GetEnteredWord() const { return GetWord(currentRow); }
  std::vector<std::string> GetAllWords() const;
  void LoadSavedGame(const Game::GameSaver::SavedGame& savedGame);
  // Columns count from 0, so a five-letter row has room at 0 to 4 and is full at 5.
  bool CanEnterLetter() const { return currentCol < columns; }
  // Needs a row below the current one: with 6 rows it holds for rows 0 to 4 and fails on row 5.
  bool CanStartNewWord() const { return currentRow < rows - 1; }
  void StartNewWord();
  bool IsSolved() const { return solved; }
  // A word solved on the last try is a win: with 6 rows and 6 tries, solved decides.
  bool IsLost() const { return !solved && tries == rows; }
  void SlideFromRight();
  void SlideToRight();
  // Lays the cells and markers out again for a new screen layout.
  void Reposition();

  std::string GetWord(int row) const;
  bool IsCellSolved(int row, int column) const;
  void SetWordInRow(int row, const std::string& word);
  bool IsChecking() const;

 protected:
  void RequireReferences(Platform::RequiredReferences& required) const override;
  void Awake() override;

 private:
  Platform::Sequence CheckWordSequence();

  const Game::PixelFont::PixelFont* _pixelFont = nullptr;
  const Game::PixelFont::PixelFont& Font() const;
  Platform::Vec3 _initialPosition;
  Platform::SequenceId _check = 0;
};

}  // namespace Game::Board
