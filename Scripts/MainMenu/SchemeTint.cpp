/*
 * Colours a graphic by its role in the chosen colour scheme. Awake applies the colour directly,
 * and Update applies it again when the chosen scheme differs from the one last applied.
 */
#include "Scripts/MainMenu/SchemeTint.h"

#include "Platform/Widgets/Graphic.h"

namespace MainMenu {

using Engine::Colors::Colors;

Platform::Color SchemeTint::ColorFor(Role role, const Engine::Colors::ColorScheme& scheme) {
  switch (role) {
    case Role::ButtonBackground:
      return scheme.levelButton.unfinished;
    case Role::Text:
      return scheme.boardButton.enabledBackground;
    case Role::SubtleText:
      return scheme.boardButton.disabledLabel;
    case Role::Accent:
      return scheme.levelButton.finished;
  }
  // Reached only by a value outside the enumeration, which gets the text colour.
  return scheme.boardButton.enabledBackground;
}

void SchemeTint::Update() {
  // Choosing a scheme counts as a change (Colors::Choose).
  RestUntilChange();
  if (Colors::Chosen() != _applied) Apply();
}

void SchemeTint::Apply() {
  // Recorded before the checks below, so an object without colours or a graphic is not tried again
  // until another scheme is chosen.
  _applied = Colors::Chosen();
  Colors* colors = Colors::Get(GetObject());
  auto* graphic = GetComponent<Platform::Widgets::Graphic>();
  if (!colors || !graphic) return;
  const auto& scheme = colors->For(_applied);
  // The alpha stays the graphic's own: fades keep working on top.
  Platform::Color color = ColorFor(role, scheme);
  color.a = graphic->GetColor().a;
  graphic->SetColor(color);
}

}  // namespace MainMenu
