#pragma once

#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Math.h"
#include "Platform/Widgets/PointerHandlers.h"

namespace Platform {
class Runtime;
}

namespace Platform::Widgets {

// Turns the frame's pointer input into user-interface events: a press goes
// to what the press landed on (see Raycaster), a release on the same
// handler makes a tap, moving farther than the drag threshold makes a drag
// (and cancels the tap), and the wheel scrolls what lies under the pointer.
// One per run, in the start-up scene, so that it acts before the scenes'
// own components in every frame.
class EventSystem : public Component {
 public:
  EventSystem();
  ~EventSystem() override;

  // Whether the pointer is over a raycast target now.
  bool IsPointerOverUi() const;
  // The first active event system, or nullptr. Only it handles input, so
  // that a scene bringing its own does not deliver every tap twice.
  static EventSystem* Current();
  // The tap handler that a release at this screen point would reach.
  static PointerClickHandler* ClickHandlerAt(const Runtime& runtime, Vec2 point);

  // Drops every reference to a handler that is going away.
  static void Forget(const EventTarget* target);

 protected:
  void Update() override;
  void OnDisable() override { Cancel(); }

 private:
  void Press(Vec2 at);
  void Move(Vec2 at);
  void Release(Vec2 at);
  void Scroll(Vec2 at, float delta);
  void Cancel();

  template <class Handler>
  Handler* Live(EventTarget* target) const;

  bool pressed_ = false;
  bool dragging_ = false;
  Vec2 pressPosition_, lastPosition_;
  EventTarget* press_ = nullptr;
  EventTarget* click_ = nullptr;
  EventTarget* drag_ = nullptr;
};

}  // namespace Platform::Widgets
