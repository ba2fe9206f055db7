/*
 * Turns the pointer state read each frame into calls on press, click, drag and scroll handlers.
 * Press raycasts once and remembers up to three targets, Move may turn the press into a drag, and
 * Release or Cancel ends it. The remembered targets are looked at again through Live before they
 * are called, because a handler may have been disabled since, and Forget clears them when a target
 * is destroyed.
 */
#include "Platform/Widgets/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Object.h"
#include "Platform/Core/Runtime.h"
#include "Platform/Widgets/Raycaster.h"
#include "Platform/Widgets/UiSystem.h"

namespace Platform::Widgets {
namespace {

// The current runtime's event systems.
struct EventSystems {
  std::vector<EventSystem*> all;
};
std::vector<EventSystem*>& Registry() { return Runtime::Current().ModuleState<EventSystems>().all; }

// The first handler of a kind on the object or above it.
template <class Handler>
Handler* FindUp(Object* object) {
  // A disabled handler is passed over and the search goes on upwards, so the nearest active one
  // wins.
  for (Object* o = object; o; o = o->GetParent()) {
    for (const auto& component : o->Components()) {
      auto* handler = dynamic_cast<Handler*>(component.get());
      if (handler && component->IsActiveAndEnabled()) return handler;
    }
  }
  return nullptr;
}

// Only the object hit and its ancestors are searched; a handler on something lying beneath the hit
// object is not reached.
template <class Handler>
Handler* FindUpFrom(const Runtime& runtime, Vec2 point) {
  const auto hit = Raycaster::Raycast(runtime, point);
  return hit ? FindUp<Handler>(hit->object) : nullptr;
}

}  // namespace

EventTarget::~EventTarget() { EventSystem::Forget(this); }

EventSystem::EventSystem() { Registry().push_back(this); }

EventSystem::~EventSystem() { std::erase(Registry(), this); }

EventSystem* EventSystem::Current() {
  if (!Runtime::CurrentOrNull()) return nullptr;
  for (EventSystem* e : Registry()) {
    // The registry is in order of construction, so the oldest active event system is the current
    // one.
    if (e->IsActiveAndEnabled()) return e;
  }
  return nullptr;
}

void EventSystem::Forget(const EventTarget* target) {
  // Without a runtime there is no event system to hold it.
  if (!Runtime::CurrentOrNull()) return;
  for (EventSystem* e : Registry()) {
    if (e->press_ == target) e->press_ = nullptr;
    if (e->click_ == target) e->click_ = nullptr;
    if (e->drag_ == target) e->drag_ = nullptr;
  }
}

bool EventSystem::IsPointerOverUi() const {
  return Raycaster::Raycast(GetRuntime(), GetRuntime().GetInput().PointerPosition()).has_value();
}

template <class Handler>
Handler* EventSystem::Live(EventTarget* target) const {
  // Handlers are mixed in beside Component, so both are reached by casting across from
  // EventTarget. A null target casts to null and comes back as null.
  auto* handler = dynamic_cast<Handler*>(target);
  auto* component = dynamic_cast<Component*>(target);
  return handler && component && component->IsActiveAndEnabled() ? handler : nullptr;
}

PointerClickHandler* EventSystem::ClickHandlerAt(const Runtime& runtime, Vec2 point) {
  return FindUpFrom<PointerClickHandler>(runtime, point);
}

void EventSystem::Update() {
  RestUntilChange();
  if (Current() != this) {
    Cancel();  // a press it held when another took over is let go
    return;
  }
  const Input& input = GetRuntime().GetInput();
  // Press, move and release run in this order within one frame, so a quick tap that starts and
  // ends between two frames is still delivered whole.
  if (input.PointerDown()) Press(input.PressPosition());
  if (pressed_) Move(input.PointerPosition());
  if (input.PointerUp() && pressed_) Release(input.PointerPosition());
  if (input.WheelDelta() != 0) Scroll(input.PointerPosition(), input.WheelDelta());
}

void EventSystem::Press(Vec2 at) {
  // A press still held is ended first, so its handler gets its OnPointerUp before the targets are
  // replaced.
  Cancel();
  pressed_ = true;
  dragging_ = false;
  pressPosition_ = lastPosition_ = at;
  const auto hit = Raycaster::Raycast(GetRuntime(), at);
  Object* object = hit ? hit->object : nullptr;
  // The three are looked up separately and may be on different objects: for a button inside a
  // draggable list, the button can take the press and the click while the list takes the drag.
  press_ = FindUp<PointerPressHandler>(object);
  click_ = FindUp<PointerClickHandler>(object);
  drag_ = FindUp<DragHandler>(object);
  if (auto* h = Live<PointerPressHandler>(press_)) h->OnPointerDown({at, at, {}});
}

void EventSystem::Move(Vec2 at) {
  const PointerEvent event{at, pressPosition_, at - lastPosition_};
  if (!dragging_) {
    auto* drag = Live<DragHandler>(drag_);
    if (!drag) return;
    const Vec2 moved = at - pressPosition_;
    const float threshold = drag->UsesDragThreshold() ? static_cast<float>(UiSystem::DragThreshold()) : 0;
    // Returning here leaves lastPosition_ at the press, so no movement is lost. With a threshold
    // of 10, moving 4 and then 8 units along x does nothing at first, then begins the drag at 12
    // and sends OnDrag a delta of 12. With a threshold of 0, the second test keeps a still pointer
    // from starting a drag.
    if (std::hypot(moved.x, moved.y) < threshold || (threshold == 0 && moved == Vec2{})) return;
    dragging_ = true;
    // A drag is not a tap: what was pressed lets go, unless it is itself
    // what is dragged (a slider).
    click_ = nullptr;
    if (press_ && press_ != drag_) {
      if (auto* h = Live<PointerPressHandler>(press_)) h->OnPointerUp(event);
      press_ = nullptr;
    }
    drag->OnBeginDrag({at, pressPosition_, at - pressPosition_});
  }
  if (event.delta != Vec2{}) {
    // Looked up again because OnBeginDrag may have disabled or destroyed the target.
    if (auto* drag = Live<DragHandler>(drag_)) drag->OnDrag(event);
  }
  lastPosition_ = at;
}

void EventSystem::Release(Vec2 at) {
  const PointerEvent event{at, pressPosition_, at - lastPosition_};
  EventTarget* press = press_;
  EventTarget* click = click_;
  EventTarget* drag = drag_;
  const bool dragging = dragging_;
  // The state is cleared before any handler runs, so if one disables this event system, Cancel
  // finds no press and does not send a second OnPointerUp.
  pressed_ = dragging_ = false;
  press_ = click_ = drag_ = nullptr;
  if (auto* h = Live<PointerPressHandler>(press)) h->OnPointerUp(event);
  if (dragging) {
    if (auto* h = Live<DragHandler>(drag)) h->OnEndDrag(event);
    return;
  }
  // The tap counts only where it was released on the same handler.
  if (click && ClickHandlerAt(GetRuntime(), at) == dynamic_cast<PointerClickHandler*>(click)) {
    if (auto* h = Live<PointerClickHandler>(click)) h->OnPointerClick(event);
  }
}

void EventSystem::Scroll(Vec2 at, float delta) {
  if (auto* h = FindUpFrom<ScrollHandler>(GetRuntime(), at)) h->OnScroll(delta);
}

// Ends a press without a click: the press handler is let go and a running drag is ended, both at
// the last recorded position with no movement. Without a press it only resets the state.
void EventSystem::Cancel() {
  if (pressed_) {
    const PointerEvent event{lastPosition_, pressPosition_, {}};
    if (auto* h = Live<PointerPressHandler>(press_)) h->OnPointerUp(event);
    if (dragging_) {
      if (auto* h = Live<DragHandler>(drag_)) h->OnEndDrag(event);
    }
  }
  pressed_ = dragging_ = false;
  press_ = click_ = drag_ = nullptr;
}

}  // namespace Platform::Widgets
