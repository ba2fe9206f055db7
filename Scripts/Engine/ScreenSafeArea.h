#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Math.h"

namespace Engine {

// The part of the screen that no notch, rounded corner or system bar
// covers, as fractions of the screen, worked out once when created.
class ScreenSafeArea : public Platform::Component {
 public:
  // Set in the scene: use SafeArea as given instead of the platform's.
  bool Override = false;
  // Pixels, lower-left origin.
  Platform::Rect SafeArea;
  // Corners of SafeArea as fractions (0 to 1) of the screen's width and height.
  Platform::Vec2 Min;
  Platform::Vec2 Max;
  // Min and Max were computed; they stay (0, 0) otherwise.
  bool Valid = false;
  // A scene object shown around the safe area; nothing here depends on it.
  Platform::Object* _borders = nullptr;

  // The first one of any loaded scene.
  static ScreenSafeArea* Get();
  // The one of the asker's own scene, else the first of any: while one
  // scene replaces another both are loaded, and a reader that keeps the
  // other scene's would keep it past that scene's unloading.
  static ScreenSafeArea* Get(const Platform::Object& asker);

  // Works the fractions out unless that has been done; for readers that may
  // wake before this component in the same scene.
  void EnsureComputed();
  // Works the fractions out again, for a screen that changed size.
  void Recompute() {
    computed_ = false;
    Min = Max = {};
    EnsureComputed();
  }

 protected:
  void Awake() override { EnsureComputed(); }

 private:
  bool computed_ = false;
};

}  // namespace Engine
