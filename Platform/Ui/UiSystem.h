#pragma once

namespace Platform::Ui {

// Settings the whole user interface shares.
class UiSystem {
 public:
  // How far (pixels) a press must move before it becomes a drag, which
  // cancels the tap it started as.
  static int DragThreshold() { return dragThreshold_; }
  static void SetDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }
  static constexpr int kDefaultDragThreshold = 10;

 private:
  static inline int dragThreshold_ = kDefaultDragThreshold;
};

}  // namespace Platform::Ui
