#include "Scripts/Engine/Ui/KeyboardFocus.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Runtime.h"
#include "Platform/Core/Scene.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/Raycaster.h"
#include "Platform/Widgets/Slider.h"
#include "Platform/Widgets/UiRect.h"

namespace Engine::Ui {

using Platform::Key;
using Platform::Rect;
using Platform::Vec2;
using Platform::Widgets::Button;
using Platform::Widgets::Slider;

namespace {

// The control a tap at the point would reach: the first button or slider
// from the object hit upwards.
template <class Control>
Control* ControlAt(const Platform::Runtime& runtime, Vec2 point) {
  const auto hit = Platform::Widgets::Raycaster::Raycast(runtime, point);
  for (Platform::Object* o = hit ? hit->object : nullptr; o; o = o->GetParent()) {
    if (auto* button = o->GetComponent<Button>(); button && button->IsActiveAndEnabled())
      return dynamic_cast<Control*>(button);
    if (auto* slider = o->GetComponent<Slider>(); slider && slider->IsActiveAndEnabled())
      return dynamic_cast<Control*>(slider);
  }
  return nullptr;
}

bool OnScreen(const Platform::Runtime& runtime, Vec2 point) {
  const Platform::Screen& s = runtime.GetScreen();
  return point.x >= 0 && point.y >= 0 && point.x < s.width && point.y < s.height;
}

void Collect(Platform::Object& object, const Platform::Runtime& runtime,
             std::vector<KeyboardFocus::Target>& out) {
  if (!object.ActiveSelf()) return;
  auto* rect = object.GetComponent<Platform::Widgets::UiRect>();
  if (rect) {
    auto* button = object.GetComponent<Button>();
    auto* slider = object.GetComponent<Slider>();
    const bool usable = (button && button->interactable && button->IsActiveAndEnabled()) ||
                        (slider && slider->interactable && slider->IsActiveAndEnabled());
    if (usable) {
      const Rect screen = rect->GetWorldRect();
      const Vec2 centre = screen.center();
      const bool reachable =
          OnScreen(runtime, centre) && (button ? ControlAt<Button>(runtime, centre) == button
                                               : ControlAt<Slider>(runtime, centre) == slider);
      if (reachable) out.push_back({button, button ? nullptr : slider, screen});
    }
  }
  for (size_t i = 0; i < object.ChildCount(); ++i) Collect(object.GetChild(i), runtime, out);
}

// Rows from the top of the screen, each from the left; controls whose
// centres are less than half the lower one's height apart share a row.
bool ReadsBefore(const KeyboardFocus::Target& a, const KeyboardFocus::Target& b) {
  const Vec2 ca = a.screen.center(), cb = b.screen.center();
  const float rowTolerance = 0.5f * std::min(a.screen.height, b.screen.height);
  if (std::fabs(ca.y - cb.y) > rowTolerance) return ca.y > cb.y;
  return ca.x < cb.x;
}

// Every button and slider of the tree, switched on or off, that is not on
// its way out.
void CollectControls(const Platform::Object& object, std::vector<const Platform::Component*>& out) {
  if (object.IsDestroyed()) return;
  if (const auto* button = object.GetComponent<Button>()) out.push_back(button);
  if (const auto* slider = object.GetComponent<Slider>()) out.push_back(slider);
  for (size_t i = 0; i < object.ChildCount(); ++i) CollectControls(object.GetChild(i), out);
}

}  // namespace

void KeyboardFocus::ForgetGone() {
  if (!_button && !_slider && !_coveredButton && !_coveredSlider) return;
  // Walking every control is dear (a typed row's frames would pay it each):
  // only once something was freed or moved can one of them be gone.
  const uint64_t freed = Platform::Object::Freed(), hierarchy = Platform::Object::HierarchyVersion();
  if (freed == _checkedFreed && hierarchy == _checkedHierarchy) return;
  _checkedFreed = freed;
  _checkedHierarchy = hierarchy;
  // A control remembered here may have been destroyed with its dialog or
  // advert since: only those still in the scene are kept.
  std::vector<const Platform::Component*> controls;
  const Platform::Scene& scene = GetObject().GetScene();
  for (size_t i = 0; i < scene.RootCount(); ++i) CollectControls(scene.GetRoot(i), controls);
  const auto stands = [&controls](const Platform::Component* c) {
    return std::find(controls.begin(), controls.end(), c) != controls.end();
  };
  if (_button && !stands(_button)) _button = nullptr;
  if (_slider && !stands(_slider)) _slider = nullptr;
  if (_coveredButton && !stands(_coveredButton)) _coveredButton = nullptr;
  if (_coveredSlider && !stands(_coveredSlider)) _coveredSlider = nullptr;
}

std::vector<KeyboardFocus::Target> KeyboardFocus::Targets() const {
  std::vector<Target> targets;
  const Platform::Scene& scene = GetObject().GetScene();
  for (size_t i = 0; i < scene.RootCount(); ++i) Collect(scene.GetRoot(i), GetRuntime(), targets);
  std::stable_sort(targets.begin(), targets.end(), ReadsBefore);
  return targets;
}

std::optional<KeyboardFocus::Target> KeyboardFocus::Focused() const {
  if (!_button && !_slider) return std::nullopt;
  for (const Target& t : Targets()) {
    if (t.button == _button && t.slider == _slider) return t;
  }
  return std::nullopt;
}

std::optional<KeyboardFocus::Target> KeyboardFocus::Next(const std::vector<Target>& targets,
                                                         const std::optional<Target>& from, Key key,
                                                         bool backwards) {
  if (targets.empty()) return std::nullopt;
  const auto at = from ? std::find(targets.begin(), targets.end(), *from) : targets.end();
  if (at == targets.end()) return backwards && key == Key::Tab ? targets.back() : targets.front();
  if (key == Key::Tab && backwards) return at == targets.begin() ? targets.back() : *std::prev(at);
  if (key == Key::Tab) return std::next(at) == targets.end() ? targets.front() : *std::next(at);

  // The nearest control that lies that way, a step aside counting double.
  const Vec2 origin = at->screen.center();
  const Vec2 way = key == Key::Left    ? Vec2{-1, 0}
                   : key == Key::Right ? Vec2{1, 0}
                   : key == Key::Up    ? Vec2{0, 1}
                                       : Vec2{0, -1};
  std::optional<Target> best;
  float bestScore = 0;
  for (const Target& t : targets) {
    if (t == *at) continue;
    const Vec2 d = t.screen.center() - origin;
    const float along = d.x * way.x + d.y * way.y;
    const float aside = std::fabs(d.x * way.y - d.y * way.x);
    if (along <= 0.5f) continue;
    const float score = along + 2 * aside;
    if (!best || score < bestScore) {
      best = t;
      bestScore = score;
    }
  }
  return best ? best : std::optional<Target>(*at);
}

void KeyboardFocus::Update() {
  // Keys, taps, the screen and what lies on it change only with a change:
  // in the frames between, the focus and its frame stand as they are (its
  // targets are found by walking every control, which costs far more than
  // the rest of a quiet frame).
  RestUntilChange();
  ForgetGone();
  const Platform::Input& input = GetRuntime().GetInput();
  if (input.PointerDown()) _shown = false;
  if (keysTaken && keysTaken()) {
    _shown = false;
    ShowFrame();
    return;
  }
  std::vector<Target> targets;
  bool listed = false;
  const bool backwards = input.KeyHeld(Key::Shift);
  for (const Key key : input.KeysDown()) {
    const bool moves =
        key == Key::Tab || key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down;
    if (key == Key::Shift || key == Key::Escape) continue;
    if (key == Key::Return && !returnFindsFocus && !TakesReturn()) continue;
    if (!moves && key != Key::Return) {
      // Typing goes to the screen (a letter to the board): the focus steps
      // out of the way, and Return is the screen's again.
      _shown = false;
      continue;
    }
    if (!listed) {
      targets = Targets();
      listed = true;
    }
    _followingCover = false;
    Handle(key, backwards, targets);
  }
  FollowCover();
  ShowFrame();
}

bool KeyboardFocus::Covered() const {
  const Platform::Component* control = _button ? static_cast<const Platform::Component*>(_button) : _slider;
  if (!control || !control->IsActiveAndEnabled()) return false;
  const auto* rect = control->GetObject().GetComponent<Platform::Widgets::UiRect>();
  if (!rect) return false;
  const Vec2 centre = rect->GetWorldRect().center();
  if (!OnScreen(GetRuntime(), centre)) return false;
  return _button ? ControlAt<Button>(GetRuntime(), centre) != _button
                 : ControlAt<Slider>(GetRuntime(), centre) != _slider;
}

void KeyboardFocus::FollowCover() {
  if (!_shown || (!_button && !_slider)) return;
  const bool inView = Focused().has_value();
  if (!_followingCover && inView) return;
  const std::vector<Target> targets = Targets();
  if (_coveredButton || _coveredSlider) {
    const auto back = std::find_if(targets.begin(), targets.end(), [this](const Target& t) {
      return t.button == _coveredButton && t.slider == _coveredSlider;
    });
    if (back != targets.end() && !inView) {
      // The dialog has gone: the focus is where the player left it.
      _button = _coveredButton;
      _slider = _coveredSlider;
      _coveredButton = nullptr;
      _coveredSlider = nullptr;
      _followingCover = false;
      return;
    }
  }
  if (!_followingCover) {
    if (!Covered()) return;
    _followingCover = true;
    _coveredButton = _button;
    _coveredSlider = _slider;
  }
  // The dialog's first control in reading order, again each frame while it
  // slides in, so the focus settles where reading starts.
  if (!targets.empty()) {
    _button = targets.front().button;
    _slider = targets.front().slider;
  }
}

void KeyboardFocus::Handle(Key key, bool backwards, std::vector<Target>& targets) {
  std::optional<Target> focused;
  for (const Target& t : targets) {
    if (t.button == _button && t.slider == _slider && (_button || _slider)) focused = t;
  }
  const bool wasShown = _shown;
  _shown = true;
  if (key == Key::Return) {
    // A press needs a focus the player can see.
    if (focused && wasShown && focused->button) focused->button->Click();
    if (!focused)
      key = Key::Tab;
    else
      return;
  }
  if (focused && focused->slider && (key == Key::Left || key == Key::Right) && wasShown) {
    Slider& slider = *focused->slider;
    const float step = slider.wholeNumbers ? 1.0f : (slider.maxValue - slider.minValue) / 10;
    slider.SetValue(slider.Value() + (key == Key::Left ? -step : step));
    return;
  }
  // The first key only brings the focus into view where it was.
  if (focused && !wasShown) return;
  const std::optional<Target> next = Next(targets, focused, key, backwards);
  _button = next ? next->button : nullptr;
  _slider = next ? next->slider : nullptr;
}

void KeyboardFocus::ShowFrame() {
  if (!frame) return;
  const std::optional<Target> focused = _shown ? Focused() : std::nullopt;
  frame->GetObject().SetActive(focused.has_value());
  if (!focused) return;
  frame->anchorMin = frame->anchorMax = {0, 0};
  frame->pivot = {0, 0};
  frame->anchoredPosition = {focused->screen.x - margin, focused->screen.y - margin};
  frame->sizeDelta = {focused->screen.width + 2 * margin, focused->screen.height + 2 * margin};
}

void KeyboardFocus::OnDisable() {
  _shown = false;
  if (frame) frame->GetObject().SetActive(false);
}

}  // namespace Engine::Ui
