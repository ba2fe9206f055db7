/*
 * Looks up the button's rectangle once, so GetUiRect is null until Awake has run.
 */
#include "Scripts/Game/Statistics/StatisticsPanelButton.h"

#include "Platform/Widgets/UiRect.h"

namespace Game::Statistics {

void StatisticsPanelButton::Awake() { _uiRect = GetComponent<Platform::Widgets::UiRect>(); }

}  // namespace Game::Statistics
