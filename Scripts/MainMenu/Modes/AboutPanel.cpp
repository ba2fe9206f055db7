/*
 * Shows and hides the about page by switching its object on and off, at once or after a delay. The
 * id of the delayed hide doubles as the closing state, with zero meaning that none is pending.
 */
#include "Scripts/MainMenu/Modes/AboutPanel.h"

#include "Scripts/MainMenu/UiRectSlider.h"
#include "Scripts/MainMenu/Wiring.h"

namespace MainMenu::Modes {

void AboutPanel::Awake() { _uiRectSlider = &Wired(GetComponent<UiRectSlider>(), *this, "UiRectSlider"); }

void AboutPanel::Show() {
  // Reopened before the last close had put it away: it must stay.
  StopSequence(_pendingHide);
  _pendingHide = 0;
  GetObject().SetActive(true);
}

void AboutPanel::Hide() {
  _pendingHide = 0;
  GetObject().SetActive(false);
}

void AboutPanel::HideAfter(double seconds) {
  // Restarts the delay, so at most one hide is pending.
  StopSequence(_pendingHide);
  _pendingHide = StartSequence(HideLater(seconds));
}

Platform::Sequence AboutPanel::HideLater(double seconds) {
  co_await Platform::Wait::Seconds(seconds);
  _pendingHide = 0;
  Hide();
}

bool AboutPanel::IsVisible() const { return GetObject().ActiveSelf(); }

}  // namespace MainMenu::Modes
