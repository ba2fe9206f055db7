/*
 * Shows one daily pack's result as an icon, an attempts count and colours, and passes a click on
 * to the panel with its pack. The panel pushes availability and results in; both paths end in
 * ApplyColors, which works from the remembered _state and _available. Update calls it too when the
 * player's colour scheme changes.
 */
#include "Scripts/MainMenu/DailyPanel/DailyPuzzlesButton.h"

#include <string>

#include "Platform/Core/Changes.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/Image.h"
#include "Platform/Widgets/Label.h"
#include "Scripts/MainMenu/DailyPanel/DailyPanel.h"
#include "Scripts/MainMenu/Wiring.h"

namespace MainMenu::DailyPanel {

using Engine::Colors::Colors;
using Game::Results::ResultState;

void DailyPuzzlesButton::Awake() {
  _button = GetComponent<Platform::Widgets::Button>();
  iconImage->icon = playSprite;
  ApplyColors();
}

void DailyPuzzlesButton::Update() {
  if (Colors::Chosen() != _appliedScheme) ApplyColors();
}

void DailyPuzzlesButton::SetResult(const std::optional<Game::Results::Result>& result) {
  // Asked by the day's turn as well as by the player.
  Platform::Changes::Bump();
  // Only the state is kept, because ApplyColors runs again on a scheme change, when no result is
  // at hand.
  _state = result ? std::optional(result->State) : std::nullopt;
  if (result && result->State == ResultState::Finished) {
    iconImage->icon = finishedSprite;
    attemptsText->text = std::to_string(result->Attempts);
  } else if (result && result->State == ResultState::Lost) {
    iconImage->icon = lostSprite;
    attemptsText->text = "";
  } else {
    iconImage->icon = playSprite;
    attemptsText->text = "";
  }
  ApplyColors();
}

void DailyPuzzlesButton::SetAvailable(bool available) {
  // Whether it takes taps and the keyboard's focus is a change of its own.
  if (available != _available) Platform::Changes::Bump();
  if (_button) _button->interactable = available;
  // Must be set before the calls below, since ApplyColors dims the icon by it.
  _available = available;
  if (!available) SetResult(std::nullopt);
  ApplyColors();
}

void DailyPuzzlesButton::OnClick() { Wired(dailyPanel, *this, "dailyPanel").ButtonClicked(levelPackId); }

void DailyPuzzlesButton::ApplyColors() {
  Colors* colors = Colors::Get(GetObject());
  if (!colors) return;
  // Recorded only once the colours were found. Without them the old value stays, and Update tries
  // again while it differs from the chosen scheme.
  _appliedScheme = Colors::Chosen();
  const Engine::Colors::ColorScheme& scheme = colors->For(_appliedScheme);
  buttonImage->SetColor(scheme.levelButton.unfinished);
  Platform::Color icon = scheme.boardButton.enabledBackground;
  // An empty _state equals neither value, so a puzzle still to play keeps the enabled colour.
  if (_state == ResultState::Finished) icon = scheme.levelButton.finished;
  if (_state == ResultState::Lost) icon = scheme.levelButton.lost;
  // The button dims its background itself; the icon goes with it.
  if (!_available) icon.a = 0.3f;
  iconImage->SetColor(icon);
  attemptsText->SetColor(scheme.levelButton.finished);
}

void DailyPuzzlesButton::RequireReferences(Platform::RequiredReferences& required) const {
  required.Require("attemptsText", attemptsText);
  required.Require("buttonImage", buttonImage);
  required.Require("iconImage", iconImage);
}

}  // namespace MainMenu::DailyPanel
