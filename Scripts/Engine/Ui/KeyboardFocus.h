#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Input.h"
#include "Platform/Core/Math.h"

namespace Platform::Widgets {
class Button;
class Slider;
class UiRect;
}  // namespace Platform::Widgets

namespace Engine::Ui {

// Lets a desktop keyboard reach the buttons of its scene: the arrow keys
// and Tab move a visible focus between the buttons that a tap could reach
// now (on screen, not covered by a dialog or another panel), and Return
// presses the focused one exactly as a tap does. On a focused slider, left
// and right move the value by one step. The focus shows from the first
// such key and hides again at the next press of the pointer.
class KeyboardFocus : public Platform::Component {
 public:
  // The rectangle drawn around the focused control, on a canvas whose
  // layout units are screen pixels; optional.
  Platform::Widgets::UiRect* frame = nullptr;
  // Pixels between the control and the frame.
  float margin = 10;
  // While it answers true another part of the screen has the keys (a
  // panel that pages with the arrows), and the focus leaves them alone.
  std::function<bool()> keysTaken;
  // Return with no focus in view brings the focus in (the menu, where
  // Return means nothing else); off, it is left to the screen (a level,
  // where it sends the word).
  bool returnFindsFocus = true;

  // A control that may take the focus: a button, or a slider.
  struct Target {
    Platform::Widgets::Button* button = nullptr;
    Platform::Widgets::Slider* slider = nullptr;
    Platform::Rect screen;  // pixels, lower-left origin
    bool operator==(const Target& o) const { return button == o.button && slider == o.slider; }
  };

  // What a tap could reach now, in reading order: rows from the top, each
  // from the left.
  std::vector<Target> Targets() const;
  std::optional<Target> Focused() const;
  bool IsShown() const { return _shown; }
  // Return is the focus's this frame: it presses the control in view, and
  // nothing else on the screen may take it.
  bool TakesReturn() const { return _shown && (_button || _slider); }

  // The target the key moves the focus to from `from` (none: the first);
  // backwards turns Tab into Shift+Tab.
  static std::optional<Target> Next(const std::vector<Target>& targets, const std::optional<Target>& from,
                                    Platform::Key key, bool backwards = false);

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Handle(Platform::Key key, bool backwards, std::vector<Target>& targets);
  void ForgetGone();
  void FollowCover();
  bool Covered() const;
  void ShowFrame();

  Platform::Widgets::Button* _button = nullptr;
  Platform::Widgets::Slider* _slider = nullptr;
  bool _shown = false;
  // A dialog came over the focused control: the focus went to the dialog's
  // first control, and goes back once the control is uncovered.
  bool _followingCover = false;
  Platform::Widgets::Button* _coveredButton = nullptr;
  Platform::Widgets::Slider* _coveredSlider = nullptr;
  // When the controls above were last found in the scene: while no object
  // was freed or moved since, they still are.
  uint64_t _checkedFreed = 0, _checkedHierarchy = 0;
};

}  // namespace Engine::Ui
