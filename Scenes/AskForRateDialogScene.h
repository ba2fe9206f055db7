#pragma once

#include "Platform/Core/Object.h"

namespace MainMenu::Dialogs {
class AskForRateDialog;
}

namespace Scenes {

// The rating request, inactive, on a canvas of its own above the menu.
MainMenu::Dialogs::AskForRateDialog& BuildAskForRateDialog(Platform::Scene& scene);

}  // namespace Scenes
