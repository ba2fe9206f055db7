/*
 * Fills the statistics dialog and answers its buttons and the Return key. Show is the entry point:
 * it reads the level's result and the pack's results, has the calculator turn them into numbers,
 * then sets texts, buttons and height. The result, level and pack it stores are what the share
 * text is built from later, together with the board's current cells. Close, back and next ignore
 * taps unless the panel is visible and not closing, and leave the next step to the game
 * controller.
 */
#include "Scripts/Game/Statistics/StatisticsPanel.h"

#include <algorithm>

#include "Platform/Core/Runtime.h"
#include "Platform/Services/ShareSheet.h"
#include "Platform/Widgets/Label.h"
#include "Platform/Widgets/UiRect.h"
#include "Scripts/Engine/AudioController.h"
#include "Scripts/Engine/Dialog/DialogBackdrop.h"
#include "Scripts/Engine/Ui/Notice.h"
#include "Scripts/Game/Board/Board.h"
#include "Scripts/Game/GameController.h"
#include "Scripts/Game/Level/LevelPackMethods.h"
#include "Scripts/Game/Results/ResultsManager.h"
#include "Scripts/Game/Statistics/GuessDistribution.h"
#include "Scripts/Game/Statistics/StatisticsCalculator.h"
#include "Scripts/Game/Statistics/StatisticsPanelButton.h"
#include "Scripts/Game/Utils/Text.h"
#include "Scripts/StatsClient/StatsSender.h"

namespace Game::Statistics {

using Game::Level::LevelPackMethods;
using Game::Results::ResultState;

namespace {
// The share text's squares: a right letter, and any other.
constexpr const char* kSolvedSquare = "\xF0\x9F\x9F\xA6";  // U+1F7E6 large blue square
constexpr const char* kOtherSquare = "\xE2\xAC\x9B";       // U+2B1B black large square

// Labels are optional: one that was not set is skipped.
void SetText(Platform::Widgets::Label* label, const std::string& text) {
  if (label) label->text = text;
}
}  // namespace

// Both services are looked up once here. Either may be null, and the code that uses them checks
// for that.
void StatisticsPanel::Awake() {
  BaseDialog::Awake();
  _resultsManager = Game::Results::ResultsManager::Get();
  _statsSender = StatsClient::StatsSender::Get();
}

void StatisticsPanel::Show(const std::string& word, Game::Level::LevelPackId levelPackId, int levelNumber) {
  BaseDialog::Show();
  _levelPackId = levelPackId;
  _levelNumber = levelNumber;
  // Without a results manager the panel takes the branch for no result, and its numbers are
  // computed from an empty list.
  _result = _resultsManager ? _resultsManager->GetResult(levelPackId, levelNumber) : std::nullopt;
  const std::vector<Game::Results::Result> results =
      _resultsManager ? _resultsManager->GetAllResults(levelPackId) : std::vector<Game::Results::Result>{};
  _statistics =
      StatisticsCalculator::Calculate(results, levelNumber, LevelPackMethods::GetAttempts(levelPackId));
  // Taken from the finished chart, not from the pack's attempts, because a result with more
  // guesses can add bars.
  const float rows = static_cast<float>(_statistics.AttemptsDistribution.size());

  if (_result) {
    SetText(labelWord, Game::Utils::ToUpper(word));
    // An earlier Show without a result may have switched the word off, so it is switched on again
    // here.
    if (labelWord) labelWord->GetObject().SetActive(true);
    SetText(labelState, _result->State == ResultState::Finished ? "WIN" : "LOST");
    const bool daily = LevelPackMethods::IsDaily(levelPackId);
    if (backButton) backButton->SetShown(true);
    // Share is for daily packs and next for the others, so the two are not shown together. On a
    // pack's last level only back remains.
    if (shareButton) shareButton->SetShown(daily);
    if (nextButton) nextButton->SetShown(!daily && levelNumber < LevelPackMethods::GetLevels(levelPackId));
    if (center) center->SetOffsetMax({0, -centerTopWithResult});
    // With the default sizes, six bars give 440 + 50 * 6 = 740, and 540 in the branch without a
    // result.
    if (content) content->sizeDelta.y = heightWithResult + rowHeight * rows;
  } else {
    SetText(labelState, "STATISTICS");
    if (labelWord) labelWord->GetObject().SetActive(false);
    for (StatisticsPanelButton* button : {backButton, shareButton, nextButton}) {
      if (button) button->SetShown(false);
    }
    if (center) center->SetOffsetMax({0, -centerTopWithoutResult});
    if (content) content->sizeDelta.y = heightWithoutResult + rowHeight * rows;
  }
  // Must come after the SetShown calls above, since the places depend on which buttons are shown.
  PlaceButtons();

  SetText(playedValue, std::to_string(_statistics.Played));
  SetText(winValue, std::to_string(_statistics.Win));
  SetText(winPercentValue, std::to_string(_statistics.WinPercent));
  SetText(currentStreakValue, std::to_string(_statistics.CurrentStreak));
  SetText(bestStreakValue, std::to_string(_statistics.MaxStreak));
  if (guessDistribution)
    guessDistribution->ShowDistibution("Guess distribution", _statistics.AttemptsDistribution);
}

// Spreads the shown buttons evenly around x = 0. With a step of 260, three stand at -260, 0 and
// 260, two at -130 and 130, and a single one at 0. Hidden buttons leave no gap.
void StatisticsPanel::PlaceButtons() {
  std::vector<StatisticsPanelButton*> shown;
  for (StatisticsPanelButton* button : {backButton, shareButton, nextButton}) {
    if (button && button->IsShown() && button->GetUiRect()) shown.push_back(button);
  }
  // Side by side around the middle, in the order back, share, next.
  const float first = -buttonStep * static_cast<float>(shown.size() - 1) / 2;
  for (size_t i = 0; i < shown.size(); ++i) {
    shown[i]->GetUiRect()->anchoredPosition.x = first + buttonStep * static_cast<float>(i);
  }
}

void StatisticsPanel::OnClose() {
  // A second tap while the panel slides out would click and show the bar
  // again.
  if (closing || !visible) return;
  if (_audioController) _audioController->PlayClickUi();
  if (gameController) gameController->HideStatisticsPanel();
}

void StatisticsPanel::OnBack() {
  // One tap, one way out: a panel on its way out has been answered already.
  if (closing || !visible) return;
  if (_audioController) _audioController->PlayClickUi();
  if (gameController) gameController->ExitToMainMenu();
}

void StatisticsPanel::OnNext() {
  // A second tap while the panel slides out would skip a level.
  if (closing || !visible) return;
  if (_audioController) _audioController->PlayClickUi();
  // The panel closes itself here, while OnClose and OnBack leave that to the game controller.
  Close();
  if (gameController) gameController->NextPuzzle();
}

void StatisticsPanel::SendShareEvent() {
  if (_statsSender) _statsSender->Event("share");
}

// Sends one event at the tap and a second only if the outcome is Shared. The callback uses this,
// so the panel must still exist when the outcome arrives.
void StatisticsPanel::OnShare() {
  if (_audioController) _audioController->PlayClickUi();
  SendShareEvent();
  Platform::Services::ShareSheet::Share(ShareSubject, GetShareText(),
                                        [this](Platform::Services::ShareOutcome outcome) {
                                          if (outcome != Platform::Services::ShareOutcome::Shared) return;
                                          SendShareEvent();
                                          // The notice is for platforms where sharing means
                                          // copying.
                                          if (notice && Platform::Services::ShareSheet::CopiesToClipboard())
                                            notice->Show(CopiedNotice, 2.0f);
                                        });
}

// Next wins over back when both are shown. With neither shown, as when the level has no result,
// Return does nothing.
void StatisticsPanel::OnDefaultAction() {
  if (nextButton && nextButton->IsShown()) {
    OnNext();
  } else if (backButton && backButton->IsShown()) {
    OnBack();
  }
}

// Polls Return in each update. The checks before it decide who owns the key, and a missing
// controller or backdrop skips its own check.
void StatisticsPanel::Update() {
  if (!visible || closing) return;
  // Return belongs to whatever lies over the panel: the help pages, or a
  // dialog shown after it.
  if (gameController && gameController->HelpPanelShown()) return;
  if (dialogBackdrop && dialogBackdrop->CurrentDialog() != this) return;
  // Or the button the keyboard's focus is on.
  if (gameController && gameController->FocusTakesReturn()) return;
  if (GetRuntime().GetInput().KeyDown(Platform::Key::Return)) OnDefaultAction();
}

// Reads the squares from the board at the moment of the call, so the board must still hold this
// level's guesses. Without a result the text is empty, and without a board it has the heading but
// no squares.
std::string StatisticsPanel::GetShareText() const {
  if (!_result) return "";
  std::vector<std::vector<bool>> solvedRows;
  if (board) {
    // Attempts can exceed the rows on the board, so the smaller of the two limits the cells that
    // are read.
    for (int row = 0; row < std::min(_result->Attempts, board->rows); ++row) {
      std::vector<bool> line;
      for (int column = 0; column < board->columns; ++column)
        line.push_back(board->IsCellSolved(row, column));
      solvedRows.push_back(std::move(line));
    }
  }
  return BuildShareText(_levelNumber, _levelPackId, _result->Attempts, solvedRows);
}

// The heading carries the level, the pack's label and the attempts, such as 3/6 for three of six,
// followed by a blank line and one line of squares per guess.
std::string StatisticsPanel::BuildShareText(int levelNumber, Game::Level::LevelPackId levelPackId,
                                            int attempts, const std::vector<std::vector<bool>>& solvedRows) {
  std::string text = "Tavrenquil " + std::to_string(levelNumber) + " - " +
                     LevelPackMethods::GetLabel(levelPackId) + " - " + std::to_string(attempts) + "/" +
                     std::to_string(LevelPackMethods::GetAttempts(levelPackId)) + ":\n\n";
  // Negative attempts become 0 before the cast, which would otherwise turn them into a huge
  // unsigned count.
  const size_t lines = static_cast<size_t>(std::max(0, attempts));
  for (size_t row = 0; row < std::min(lines, solvedRows.size()); ++row) {
    for (const bool solved : solvedRows[row]) text += solved ? kSolvedSquare : kOtherSquare;
    text += "\n";
  }
  return text;
}

}  // namespace Game::Statistics
