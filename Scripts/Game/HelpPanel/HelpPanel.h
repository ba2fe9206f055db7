#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Platform/Core/Component.h"

namespace Platform::Widgets {
class Label;
class ScrollView;
class UiRect;
}  // namespace Platform::Widgets
namespace StatsClient {
class StatsSender;
}
namespace Engine {
class GameEngine;
}
namespace Game::Results {
class ResultsManager;
}

namespace Game::HelpPanel {

// The paged help: the first pages teach the game, those from page 5 on
// the Plus and Pro reveal modes. It opens by itself at most once a run,
// and whenever the player asks for it.
class HelpPanel : public Platform::Component {
 public:
  // The first page about the Plus and Pro modes.
  static constexpr int PlusAndProPage = 5;

  // Set when the scene is assembled.
  Platform::Object* container = nullptr;
  Platform::Widgets::ScrollView* scrollRect = nullptr;
  Platform::Widgets::UiRect* viewportContent = nullptr;
  std::vector<Platform::Widgets::UiRect*> pages;
  Platform::Object* closeButton = nullptr;
  // Not there on the first page, where there is nothing before.
  Platform::Object* prevButton = nullptr;
  // "2 / 6"
  Platform::Widgets::Label* pageLabel = nullptr;
  // The caption of the next button, which closes the help on the last page
  // and says so there.
  Platform::Widgets::Label* nextLabel = nullptr;

  static constexpr const char* NextCaption = "NEXT";
  static constexpr const char* LastPageCaption = "DONE";

  void Show(std::function<void()> closeAction, bool plusAndPro);
  void Hide();
  void OnPrevPageClick();
  void OnNextPageClick();
  void OnCloseClick();
  bool ShouldShowHelp() const;
  bool ShouldShowHelpForPlus() const;
  bool ShouldShowHelpForPro() const;

  bool IsShown() const;
  // Shown, or it took this frame's keys: the keys are not another's then.
  bool HoldsKeys() const;
  int CurrentPage() const { return _currentPage; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ShowPage(int page);
  int GetFinishedCount() const;
  int GetFinishedCountPlus() const;
  int GetFinishedCountPro() const;
  bool HelpShownThisRun() const;
  // The usage event of every opening and closing.
  void SendHelpShowEvent();

  int _currentPage = 1;
  uint64_t _keysFrame = 0;
  std::function<void()> _closeAction;
  Engine::GameEngine* _gameEngine = nullptr;
  Game::Results::ResultsManager* _resultsManager = nullptr;
  StatsClient::StatsSender* _statsSender = nullptr;
  Platform::Widgets::UiRect* _uiRect = nullptr;
};

}  // namespace Game::HelpPanel
