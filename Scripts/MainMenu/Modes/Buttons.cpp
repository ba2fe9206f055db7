/*
 * Holds the second button group's slider for the panel that animates it, and switches the group's
 * object on and off. Both components looked up in Awake must sit on the same object.
 */
#include "Scripts/MainMenu/Modes/Buttons.h"

#include "Platform/Widgets/UiRect.h"
#include "Scripts/MainMenu/UiRectSlider.h"
#include "Scripts/MainMenu/Wiring.h"

namespace MainMenu::Modes {

void Buttons::Awake() {
  _uiRectSlider = &Wired(GetComponent<UiRectSlider>(), *this, "UiRectSlider");
  _uiRect = &Wired(GetComponent<Platform::Widgets::UiRect>(), *this, "UiRect");
}

void Buttons::Show() { GetObject().SetActive(true); }
void Buttons::Hide() { GetObject().SetActive(false); }

}  // namespace MainMenu::Modes
