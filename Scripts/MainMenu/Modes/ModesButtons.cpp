/*
 * Looks up the slider that lets the modes panel move the mode buttons as one.
 */
#include "Scripts/MainMenu/Modes/ModesButtons.h"

#include "Scripts/MainMenu/UiRectSlider.h"
#include "Scripts/MainMenu/Wiring.h"

namespace MainMenu::Modes {

void ModesButtons::Awake() { _uiRectSlider = &Wired(GetComponent<UiRectSlider>(), *this, "UiRectSlider"); }

}  // namespace MainMenu::Modes
