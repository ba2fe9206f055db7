#pragma once

namespace Platform::Widgets {

// Settings the whole user interface of a runtime shares.
class UiSystem {
 public:
  // How far (pixels) a press must move before it becomes a drag, which
  // cancels the tap it started as. The current runtime's (it follows that
  // runtime's screen); the default while no runtime is running.
  static int DragThreshold();
  static void SetDragThreshold(int pixels);
  static constexpr int kDefaultDragThreshold = 10;
};

}  // namespace Platform::Widgets
