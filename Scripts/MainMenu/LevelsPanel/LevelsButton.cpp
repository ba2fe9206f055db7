/*
 * Shows a pack's fixed labels, set once in Start, and its progress, which the panel pushes in
 * through UpdateButton. Whether every level is solved is kept in _allSolved, so that Update can
 * recolour the button after a scheme change without asking for the results again. A click hands
 * the pack to the panel, which picks the level.
 */
#include "Scripts/MainMenu/LevelsPanel/LevelsButton.h"

#include <string>

#include "Platform/Widgets/Image.h"
#include "Platform/Widgets/Label.h"
#include "Platform/Widgets/UiRect.h"
#include "Scripts/Game/Level/LevelPackMethods.h"
#include "Scripts/Game/Results/ResultsManager.h"
#include "Scripts/MainMenu/LevelsPanel/LevelsPanel.h"
#include "Scripts/MainMenu/Wiring.h"

namespace MainMenu::LevelsPanel {

using Engine::Colors::Colors;
using Game::Level::LevelPackMethods;

void LevelsButton::Awake() { iconImage->icon = playSprite; }

void LevelsButton::Start() {
  textLabel->text = LevelPackMethods::GetLabel(levelPackId);
  textTries->text = LevelPackMethods::GetAttemptsLabel(levelPackId);
  // Practice shows no tries and no played count. The three texts that remain are stretched over
  // the full height of their parent, as they no longer share it with a second row.
  if (LevelPackMethods::IsPractice(levelPackId)) {
    textTries->GetObject().SetActive(false);
    textPlayed->GetObject().SetActive(false);
    textPlayedCount->GetObject().SetActive(false);
    for (Platform::Widgets::Label* text : {textLabel, textSolved, textSolvedCount}) {
      auto* rect = text->GetObject().GetComponent<Platform::Widgets::UiRect>();
      if (!rect) continue;
      rect->anchorMin.y = 0;
      rect->anchorMax.y = 1;
    }
  }
  ApplyColors();
}

void LevelsButton::Update() {
  if (Colors::Chosen() != _appliedScheme) ApplyColors();
}

void LevelsButton::OnClick() { Wired(levelsPanel, *this, "levelsPanel").ButtonClicked(levelPackId); }

void LevelsButton::UpdateButton(const Game::Results::ResultsManager& resultsManager) {
  const int n = LevelPackMethods::GetLevels(levelPackId);
  const int played = resultsManager.PlayedCount(levelPackId);
  const int solved = resultsManager.FinishedCount(levelPackId);
  // With 12 of 30 levels played this reads "12 / 30". For practice the text is still written,
  // though its object is inactive.
  textPlayedCount->text = std::to_string(played) + " / " + std::to_string(n);
  textSolvedCount->text = std::to_string(solved) + " / " + std::to_string(n);
  // Needs each level solved, not just played: 30 played and 29 solved out of 30 keeps the play
  // icon.
  _allSolved = solved == n;
  iconImage->icon = _allSolved ? finishedSprite : playSprite;
  ApplyColors();
}

void LevelsButton::ApplyColors() {
  Colors* colors = Colors::Get(GetObject());
  if (!colors) return;
  // Stays unrecorded when no colours were found, so Update keeps trying while the chosen scheme
  // differs from the last one applied.
  _appliedScheme = Colors::Chosen();
  const Engine::Colors::ColorScheme& scheme = colors->For(_appliedScheme);
  buttonImage->SetColor(scheme.levelButton.unfinished);
  iconImage->SetColor(_allSolved ? scheme.levelButton.finished : scheme.boardButton.enabledBackground);
}

void LevelsButton::RequireReferences(Platform::RequiredReferences& required) const {
  required.Require("textLabel", textLabel);
  required.Require("textTries", textTries);
  required.Require("textPlayed", textPlayed);
  required.Require("textSolved", textSolved);
  required.Require("textPlayedCount", textPlayedCount);
  required.Require("textSolvedCount", textSolvedCount);
  required.Require("buttonImage", buttonImage);
  required.Require("iconImage", iconImage);
}

}  // namespace MainMenu::LevelsPanel
