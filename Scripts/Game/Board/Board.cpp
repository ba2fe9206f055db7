/*
 * Holds the grid of letter cells and takes a puzzle from typing to its end. StartGame builds the
 * cells, and has to come before letters or LoadSavedGame, which fill them. EnterLetter and
 * RemoveLastLetter edit the current row; EnterWord starts CheckWordSequence, which colours the row
 * over several frames, saves, and then opens the next row or reports the end to the game
 * controller. While that sequence runs, IsChecking makes the editing methods return at once, so
 * the row cannot change under it.
 */
#include "Scripts/Game/Board/Board.h"

#include <algorithm>
#include <stdexcept>

#include "Platform/Core/Tween.h"
#include "Scripts/Game/Board/Cell.h"
#include "Scripts/Game/Board/PixelStatusCalculator.h"
#include "Scripts/Game/Board/RevealDirectionTriangle.h"
#include "Scripts/Game/Dictionary/Dictionary.h"
#include "Scripts/Game/GameController.h"
#include "Scripts/Game/GameSaver/SavedGame.h"
#include "Scripts/Game/PixelFont/PixelFont.h"
#include "Scripts/Game/ScreenPositioner.h"

namespace Game::Board {

using Game::Level::RevealDirection;
using Game::Level::RevealMode;
using Platform::Object;
using Platform::Wait::Seconds;

Board* Board::Get() { return Object::FindComponent<Board>("Board"); }

void Board::Awake() {
  // The slides measure from this resting place, so it is read before any of them moves the board.
  _initialPosition = GetObject().transform.localPosition;
  _pixelFont = Game::PixelFont::PixelFont::Get(GetObject());
}

// Outside Normal mode, directions needs an entry for each letter of the solution, or at() throws;
// in Normal mode the list is not read and may be empty.
void Board::StartGame(const std::string& newSolution, int attemptsCount, RevealMode mode,
                      const std::vector<RevealDirection>& directions) {
  solution = newSolution;
  revealMode = mode;
  revealDirections = directions;
  tries = 0;
  currentCol = 0;
  currentRow = 0;
  rows = attemptsCount;
  columns = static_cast<int32_t>(solution.size());

  // A check still running belongs to the puzzle being replaced.
  if (_check) StopSequence(_check);
  // Zero means that no check was started; IsChecking tests for it before asking about the
  // sequence.
  _check = 0;

  for (RevealDirectionTriangle* marker : revealDirectionTriangles) Object::Destroy(marker->GetObject());
  revealDirectionTriangles.clear();
  if (revealMode != RevealMode::Normal) {
    for (int c = 0; c < columns; ++c) {
      Object& copy = Object::Instantiate(*revealDirectionTriangleTemplate, &GetObject());
      copy.SetName("RevealDirectionTriangle" + std::to_string(c));  // by the column it stands over
      copy.SetActive(true);
      auto* marker = copy.GetComponent<RevealDirectionTriangle>();
      marker->column = c;
      marker->revealDirection = revealDirections.at(static_cast<size_t>(c));
      marker->PositionAndRotate();  // drawn in this frame already
      revealDirectionTriangles.push_back(marker);
    }
  }

  // The old cells are destroyed before the list is cleared, as the list is what leads to their
  // objects.
  for (Cell* cell : cells) Object::Destroy(cell->GetObject());
  cells.clear();
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      Object& copy = Object::Instantiate(*cellTemplate, &GetObject());
      copy.SetName("Cell " + std::to_string(r) + "," + std::to_string(c));
      copy.SetActive(true);
      auto* cell = copy.GetComponent<Cell>();
      cell->row = r;
      cell->column = c;
      cell->revealMode = revealMode;
      cell->revealDirection = revealMode == RevealMode::Normal ? RevealDirection::Top
                                                               : revealDirections.at(static_cast<size_t>(c));
      // The frame is drawn before the cell's first update: place it now.
      cell->ShowEmptyLook();
      cell->PositionAndSize();
      cells.push_back(cell);
    }
  }
}

void Board::EnterLetter(const std::string& letter) {
  // currentCol is the next free column, so it equals columns once the row is full, and further
  // letters are dropped.
  if (IsChecking() || currentCol >= columns) return;
  Cell* cell = GetCell(currentRow, currentCol);
  if (!cell) return;
  cell->SetLetter(letter);
  ++currentCol;
}

void Board::RemoveLastLetter() {
  if (IsChecking() || currentCol <= 0) return;
  // Steps back first, because currentCol points one past the last letter: with three letters typed
  // it is 3, and the letter to remove is in column 2.
  --currentCol;
  if (Cell* cell = GetCell(currentRow, currentCol)) cell->RemoveLetter();
}

void Board::EnterWord() {
  // A tap on the enter key and a physical key in one frame both reach the
  // board before anyone sees it blocked: the row under check must keep its
  // letters, and only one check may run.
  if (IsChecking()) return;
  const std::string word = GetWord(currentRow);
  // GetWord gives an empty string for an unfinished row, so Enter does nothing there; a full row
  // that the dictionary rejects shakes instead.
  if (word.empty()) return;
  if (dictionary->CheckWord(word)) {
    _check = StartSequence(CheckWordSequence());
    return;
  }
  for (Cell* cell : GetCellsAtRow(currentRow)) cell->Shake();
}

// A finished sequence counts as no check even though its handle is still in _check, so the
// sequence need not reset it.
bool Board::IsChecking() const { return _check && IsSequenceRunning(_check); }

Platform::Sequence Board::CheckWordSequence() {
  // Lifted below only when another row is left to play; after a win or a loss the board stays
  // blocked.
  blocked = true;
  // The cells are gathered once, before the waits, and serve the whole check.
  const std::vector<Cell*> rowCells = GetCellsAtRow(currentRow);
  ++tries;
  for (Cell* cell : rowCells) cell->PlayCheckAnimation();
  co_await Seconds(0.25);

  for (Cell* cell : rowCells) {
    if (IsCellSolved(cell->row, cell->column)) cell->status = Cell::Status::Solved;
  }
  const auto statuses = PixelStatusCalculator::CalculateNewPixelsStatusesOrdered(rowCells, Font(), solution);
  // Pixels change one after another, 0.015 seconds apart, so 100 of them take 1.5 seconds.
  for (const auto& entry : statuses) {
    entry.Pixel->SetStatus(entry.NewStatus);
    co_await Seconds(0.015);
  }

  solved = std::all_of(rowCells.begin(), rowCells.end(),
                       [](const Cell* cell) { return cell->status == Cell::Status::Solved; });
  // Saved once solved is known, but before currentRow moves on or the controller hears of the end.
  gameController->SaveGame();
  if (solved) {
    gameController->Finished();
  } else if (rows != tries) {
    blocked = false;
    ++currentRow;
    currentCol = 0;
  } else {
    gameController->Lost();
  }
}

Cell* Board::GetCell(int row, int column) const {
  for (Cell* cell : cells) {
    if (cell->row == row && cell->column == column) return cell;
  }
  return nullptr;
}

std::vector<Cell*> Board::GetCellsAtRow(int row) const {
  std::vector<Cell*> out;
  for (Cell* cell : cells) {
    if (cell->row == row) out.push_back(cell);
  }
  // Sorted by column so that GetWord reads left to right whatever the order of cells.
  std::stable_sort(out.begin(), out.end(),
                   [](const Cell* a, const Cell* b) { return a->column < b->column; });
  return out;
}

std::string Board::GetWord(int row) const {
  std::string word;
  int letters = 0;
  for (const Cell* cell : GetCellsAtRow(row)) {
    if (cell->letter) {
      word += *cell->letter;
      ++letters;
    }
  }
  // An empty string stands for a row with a letter missing, which callers test for.
  return letters == columns ? word : std::string();
}

std::vector<std::string> Board::GetAllWords() const {
  std::vector<std::string> words;
  for (int r = 0; r < rows; ++r) {
    std::string word = GetWord(r);
    // Rows fill from the top, so the first unfinished one ends the list. A full row counts even
    // before it is entered, since only its letters are looked at.
    if (word.empty()) break;
    words.push_back(std::move(word));
  }
  return words;
}

bool Board::IsCellSolved(int row, int column) const {
  const Cell* cell = GetCell(row, column);
  if (!cell || !cell->letter || column < 0 || static_cast<size_t>(column) >= solution.size()) return false;
  // The solution is read one char per column, so each letter must be a single byte and match in
  // case.
  return *cell->letter == std::string(1, solution[static_cast<size_t>(column)]);
}

void Board::SetWordInRow(int row, const std::string& word) {
  for (int c = 0; c < columns; ++c) {
    // A word shorter than the row makes at() throw; letters beyond the last column are ignored.
    if (Cell* cell = GetCell(row, c)) cell->SetLetter(std::string(1, word.at(static_cast<size_t>(c))));
  }
}

// Replays the saved words without animation or pauses. Two unsolved words leave tries at 2 and
// currentRow at 2, the third row, ready for typing.
void Board::LoadSavedGame(const Game::GameSaver::SavedGame& savedGame) {
  currentRow = 0;
  tries = static_cast<int32_t>(savedGame.Words.size());
  for (const std::string& word : savedGame.Words) {
    SetWordInRow(currentRow, word);
    const std::vector<Cell*> rowCells = GetCellsAtRow(currentRow);
    for (Cell* cell : rowCells) {
      if (IsCellSolved(cell->row, cell->column)) {
        cell->SetSolved();
      } else {
        cell->SetChecked();
      }
    }
    for (const auto& entry :
         PixelStatusCalculator::CalculateNewPixelsStatusesOrdered(rowCells, Font(), solution)) {
      entry.Pixel->SetStatus(entry.NewStatus);
    }
    solved = std::all_of(rowCells.begin(), rowCells.end(),
                         [](const Cell* cell) { return cell->status == Cell::Status::Solved; });
    // A solved word ends the replay with currentRow still on its row.
    if (solved) return;
    ++currentRow;
  }
}

void Board::StartNewWord() {
  // There is no check against rows: past the last one GetCell finds nothing, and typed letters are
  // ignored.
  ++currentRow;
  currentCol = 0;
}

void Board::SlideFromRight() {
  Object& self = GetObject();
  const float width = screenPositioner->worldWidth;
  // Jumps one screen width to the right, then glides back. The target is the resting x, not an
  // offset from the current one, so repeated slides do not drift.
  self.transform.localPosition = {_initialPosition.x + width, _initialPosition.y, _initialPosition.z};
  Platform::Tweens::LocalMoveX(self, _initialPosition.x, 0.5).SetEase(Platform::Ease::InOutSine);
}

void Board::SlideToRight() {
  Platform::Tweens::LocalMoveX(GetObject(), _initialPosition.x + screenPositioner->worldWidth, 0.5)
      .SetEase(Platform::Ease::InOutSine);
}

void Board::Reposition() {
  for (Cell* cell : cells) cell->PositionAndSize();
  for (RevealDirectionTriangle* marker : revealDirectionTriangles) marker->PositionAndRotate();
}

const Game::PixelFont::PixelFont& Board::Font() const {
  // Awake accepts a missing font, so its absence surfaces here, when pixel statuses are first
  // worked out.
  if (!_pixelFont) throw std::logic_error("Board: no PixelFont object is loaded");
  return *_pixelFont;
}

void Board::RequireReferences(Platform::RequiredReferences& required) const {
  required.Require("gameController", gameController);
  required.Require("screenPositioner", screenPositioner);
  required.Require("cellTemplate", cellTemplate);
  required.Require("revealDirectionTriangleTemplate", revealDirectionTriangleTemplate);
  required.Require("dictionary", dictionary);
}

}  // namespace Game::Board
