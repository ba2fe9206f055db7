/*
 * Runs the paged help: opening with a slide, turning pages, closing, and deciding whether it
 * should open unasked. Buttons and keys share the same click handlers, and each page change ends
 * in ShowPage, which brings the widgets into line with the new number. Show stores an action that
 * OnCloseClick runs once the panel is hidden. The ShouldShow methods weigh the engine's shownHelp
 * flag, set by each Show, against the counts of finished games.
 */
#include "Scripts/Game/HelpPanel/HelpPanel.h"

#include <algorithm>

#include "Platform/Core/Runtime.h"
#include "Platform/Widgets/Label.h"
#include "Platform/Widgets/ScrollView.h"
#include "Platform/Widgets/UiRect.h"
#include "Scripts/Engine/GameEngine.h"
#include "Scripts/Extensions/UiRectExtensions.h"
#include "Scripts/Game/Level/LevelPackId.h"
#include "Scripts/Game/Results/ResultsManager.h"
#include "Scripts/StatsClient/StatsSender.h"

namespace Game::HelpPanel {

using Extensions::UiRectExtensions;
using Game::Level::LevelPackId;

void HelpPanel::Awake() {
  _gameEngine = Engine::GameEngine::Get();
  _resultsManager = Game::Results::ResultsManager::Get();
  _statsSender = StatsClient::StatsSender::Get();
  _uiRect = GetComponent<Platform::Widgets::UiRect>();
}

bool HelpPanel::IsShown() const { return container && container->ActiveInHierarchy(); }

// Covers the frame in which a key closes the panel. Return on the last page hides it during
// Update, yet another component asking later in that frame still learns that the key was used.
// Frame 0 stands for no key so far.
bool HelpPanel::HoldsKeys() const {
  return IsShown() || (_keysFrame != 0 && _keysFrame == GetRuntime().GetTime().FrameCount());
}

void HelpPanel::Show(std::function<void()> closeAction, bool plusAndPro) {
  _closeAction = std::move(closeAction);
  if (_gameEngine) _gameEngine->shownHelp = true;
  if (container) container->SetActive(true);
  SendHelpShowEvent();
  // Page numbers start at 1. With only 3 pages the Plus and Pro help opens on min(5, 3) = 3.
  ShowPage(plusAndPro ? std::min<int>(PlusAndProPage, static_cast<int>(pages.size())) : 1);
  if (!_uiRect) return;
  // The moves below are relative, so a slide still under way has to end first or the offsets would
  // add up. The anchors drop by 1 at once and both tweens bring them back by 1, ending where they
  // began.
  Platform::Tweens::Kill(GetObject(), true);
  UiRectExtensions::MoveAnchorsBy(*_uiRect, {0, -1});
  UiRectExtensions::DOAnchorMinBy(*_uiRect, {0, 1}, 0.5f).SetEase(Platform::Ease::OutSine);
  UiRectExtensions::DOAnchorMaxBy(*_uiRect, {0, 1}, 0.5f).SetEase(Platform::Ease::OutSine);
}

// Does not run the close action; that is left to OnCloseClick.
void HelpPanel::Hide() {
  SendHelpShowEvent();
  if (container) container->SetActive(false);
}

void HelpPanel::SendHelpShowEvent() {
  if (_statsSender) _statsSender->Event("help_show");
}

void HelpPanel::ShowPage(int page) {
  if (pages.empty()) return;
  // The early return above also protects this line, since clamp needs its upper bound to be no
  // less than 1.
  _currentPage = std::clamp(page, 1, static_cast<int>(pages.size()));
  for (size_t i = 0; i < pages.size(); ++i) {
    if (pages[i]) pages[i]->GetObject().SetActive(static_cast<int>(i) == _currentPage - 1);
  }
  if (viewportContent && pages[_currentPage - 1]) {
    // The scrolled content takes the height of the page now showing, so the scroll range fits it.
    viewportContent->sizeDelta.y = pages[_currentPage - 1]->sizeDelta.y;
  }
  if (scrollRect) scrollRect->JumpToTop();
  if (closeButton) closeButton->SetActive(_currentPage > 1);
  if (prevButton) prevButton->SetActive(_currentPage > 1);
  if (pageLabel) pageLabel->text = std::to_string(_currentPage) + " / " + std::to_string(pages.size());
  if (nextLabel)
    nextLabel->text = _currentPage == static_cast<int>(pages.size()) ? LastPageCaption : NextCaption;
}

void HelpPanel::OnPrevPageClick() {
  if (_currentPage > 1) ShowPage(_currentPage - 1);
}

void HelpPanel::OnNextPageClick() {
  if (_currentPage < static_cast<int>(pages.size())) {
    ShowPage(_currentPage + 1);
  } else {
    OnCloseClick();
  }
}

void HelpPanel::OnCloseClick() {
  Hide();
  // The action may open the panel again; it gets its own from then on.
  const std::function<void()> action = std::move(_closeAction);
  // A moved-from std::function has an unspecified value, so it is cleared explicitly. This has to
  // come before the action runs, or it would wipe an action set by a new Show.
  _closeAction = nullptr;
  if (action) action();
}

void HelpPanel::Update() {
  RestUntilChange();
  if (!IsShown()) return;
  const Platform::Input& input = GetRuntime().GetInput();
  // Noted before the keys are acted on, because the branches below may hide the panel and
  // HoldsKeys must still answer for this frame.
  if (!input.KeysDown().empty()) _keysFrame = GetRuntime().GetTime().FrameCount();
  // Escape is the close button's, where the page has one.
  if (input.KeyDown(Platform::Key::Escape) && closeButton && closeButton->ActiveSelf()) {
    OnCloseClick();
    return;
  }
  if (input.KeyDown(Platform::Key::Left)) {
    OnPrevPageClick();
  } else if (input.KeyDown(Platform::Key::Right) || input.KeyDown(Platform::Key::Return)) {
    OnNextPageClick();
  }
  if (scrollRect && input.KeyDown(Platform::Key::Down)) scrollRect->ScrollBy(200);
  if (scrollRect && input.KeyDown(Platform::Key::Up)) scrollRect->ScrollBy(-200);
}

bool HelpPanel::HelpShownThisRun() const { return _gameEngine && _gameEngine->shownHelp; }

int HelpPanel::GetFinishedCount() const { return _resultsManager ? _resultsManager->FinishedCount() : 0; }

int HelpPanel::GetFinishedCountPlus() const {
  if (!_resultsManager) return 0;
  return _resultsManager->FinishedCount(LevelPackId::Daily5Plus) +
         _resultsManager->FinishedCount(LevelPackId::Daily6Plus);
}

int HelpPanel::GetFinishedCountPro() const {
  if (!_resultsManager) return 0;
  return _resultsManager->FinishedCount(LevelPackId::Daily5Pro) +
         _resultsManager->FinishedCount(LevelPackId::Daily6Pro);
}

// Without a results manager the count is 0, so the help is then offered until it has been shown.
bool HelpPanel::ShouldShowHelp() const { return !HelpShownThisRun() && GetFinishedCount() == 0; }

// A finished Pro game rules this out as well. With 3 games finished, one of them Plus and none
// Pro, this is false while ShouldShowHelpForPro is true.
bool HelpPanel::ShouldShowHelpForPlus() const {
  return !HelpShownThisRun() && GetFinishedCount() > 0 && GetFinishedCountPlus() == 0 &&
         GetFinishedCountPro() == 0;
}

bool HelpPanel::ShouldShowHelpForPro() const {
  return !HelpShownThisRun() && GetFinishedCount() > 0 && GetFinishedCountPro() == 0;
}

}  // namespace Game::HelpPanel
