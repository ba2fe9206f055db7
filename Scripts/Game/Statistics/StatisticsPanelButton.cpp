#include "Scripts/Game/Statistics/StatisticsPanelButton.h"

#include "Platform/Ui/UiRect.h"

namespace Game::Statistics {

void StatisticsPanelButton::Awake() { _uiRect = GetComponent<Platform::Ui::UiRect>(); }

}  // namespace Game::Statistics
