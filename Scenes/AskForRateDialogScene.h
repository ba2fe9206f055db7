#pragma once

#include "Platform/Core/Object.h"

namespace Engine::Dialog {
class DialogBackdrop;
}
namespace MainMenu::Dialogs {
class AskForRateDialog;
}

namespace Scenes {

// The rating request, inactive, over the menu's dialog backdrop.
MainMenu::Dialogs::AskForRateDialog& BuildAskForRateDialog(Platform::Object& canvasObject,
                                                           Engine::Dialog::DialogBackdrop& backdrop);

}  // namespace Scenes
