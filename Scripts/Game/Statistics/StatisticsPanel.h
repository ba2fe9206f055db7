#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Scripts/Engine/Dialog/BaseDialog.h"
#include "Scripts/Game/Level/LevelPackId.h"
#include "Scripts/Game/Results/Result.h"
#include "Scripts/Game/Statistics/Statistics.h"

namespace Platform::Widgets {
class Label;
class UiRect;
}  // namespace Platform::Widgets
namespace Engine::Ui {
class Notice;
}
namespace Game {
class GameController;
}
namespace Game::Board {
class Board;
}
namespace Game::Results {
class ResultsManager;
}
namespace StatsClient {
class StatsSender;
}

namespace Game::Statistics {

class GuessDistribution;
class StatisticsPanelButton;

// The dialog at the end of a numbered or daily level, and behind the
// header's statistics button: the word and the outcome, the pack's
// numbers and its guess distribution, and the buttons that lead on.
class StatisticsPanel : public Engine::Dialog::BaseDialog {
 public:
  // Set when the scene is assembled.
  Game::GameController* gameController = nullptr;
  Game::Board::Board* board = nullptr;
  Platform::Widgets::UiRect* content = nullptr;
  Platform::Widgets::UiRect* top = nullptr;
  Platform::Widgets::UiRect* center = nullptr;
  Platform::Widgets::Label* labelWord = nullptr;
  Platform::Widgets::Label* labelState = nullptr;
  Platform::Widgets::Label* playedValue = nullptr;
  Platform::Widgets::Label* winValue = nullptr;
  Platform::Widgets::Label* winPercentValue = nullptr;
  Platform::Widgets::Label* currentStreakValue = nullptr;
  Platform::Widgets::Label* bestStreakValue = nullptr;
  GuessDistribution* guessDistribution = nullptr;
  StatisticsPanelButton* backButton = nullptr;
  StatisticsPanelButton* shareButton = nullptr;
  StatisticsPanelButton* nextButton = nullptr;
  // Tells the player where a shared result went, when it went to the
  // clipboard.
  Engine::Ui::Notice* notice = nullptr;
  // Layout units between the centres of two shown buttons.
  float buttonStep = 260;
  // The panel's layout in layout units: where the middle part starts below
  // the top with and without a finished game's word, and the height of
  // the panel beside its rows of the chart.
  float centerTopWithResult = 90;
  float centerTopWithoutResult = 20;
  float heightWithResult = 440;
  float heightWithoutResult = 240;
  float rowHeight = 50;

  static constexpr const char* ShareSubject = "Tavrenquil";
  static constexpr const char* CopiedNotice = "Result copied";

  void Show(const std::string& word, Game::Level::LevelPackId levelPackId, int levelNumber);
  void OnClose();
  void OnBack();
  void OnShare();
  void OnNext();
  // The Return key: the first shown of next and back, as its tap.
  void OnDefaultAction();

  std::string GetShareText() const;
  // solvedRows: for each guess in order, whether each column's letter was
  // right. At most the board's rows are listed, whatever the attempts say.
  static std::string BuildShareText(int levelNumber, Game::Level::LevelPackId levelPackId, int attempts,
                                    const std::vector<std::vector<bool>>& solvedRows);

  const std::optional<Game::Results::Result>& GetResult() const { return _result; }
  const Statistics& GetStatistics() const { return _statistics; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  // The panel is shown with what it shows, never bare; the dialog's own
  // Show is the first step of that.
  using BaseDialog::Show;
  void PlaceButtons();
  // The usage event "share", sent when the player shares and once more
  // when the share went through.
  void SendShareEvent();

  Game::Results::ResultsManager* _resultsManager = nullptr;
  StatsClient::StatsSender* _statsSender = nullptr;
  std::optional<Game::Results::Result> _result;
  Statistics _statistics;
  Game::Level::LevelPackId _levelPackId = Game::Level::LevelPackId::Practice;
  int _levelNumber = 1;
};

}  // namespace Game::Statistics
