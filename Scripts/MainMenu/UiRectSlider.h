#pragma once

#include <vector>

#include "Platform/Core/Tween.h"

#include "Platform/Core/Component.h"
#include "Platform/Core/Ease.h"
#include "Platform/Core/Math.h"

namespace Platform::Widgets {
class Canvas;
class UiRect;
}  // namespace Platform::Widgets

namespace MainMenu {

// Slides its rectangle sideways or up and down by moving both anchors, so
// that a panel or a button group leaves or enters the screen as one piece.
// Distances are anchor units: fractions of the parent's width (slideX) and
// height (slideY). A slideX of 0 is worked out on first use as the canvas
// width over the reference width: one screen width for a rectangle whose
// parent is as wide as the layout was designed for.
class UiRectSlider : public Platform::Cloneable<UiRectSlider> {
 public:
  float slideY = 0;
  float slideX = 0;

  void MoveLeft();
  void MoveRight();
  void MoveDown();
  void SlideLeft(float duration, Platform::Ease ease);
  void SlideRight(float duration, Platform::Ease ease);
  void SlideUp(float duration, Platform::Ease ease);
  void SlideDown(float duration, Platform::Ease ease);
  void RememberInitialAnchors();

  // Equal to zero up to floating-point noise.
  static bool IsZero(float value);

 protected:
  void Awake() override;
  void OnEnable() override { FollowCanvasWidth(); }
  // Only a canvas of another width gives it anything to do.
  void Update() override {
    RestUntilChange();
    FollowCanvasWidth();
  }

 private:
  void Initialize();
  // direction: (-1, 0) left, (1, 0) right, (0, 1) up, (0, -1) down.
  void SlideBy(Platform::Vec2 direction, float duration, Platform::Ease ease);
  // A computed slideX is one canvas width: when the canvas changes width (a
  // window resized, a phone turned), slides under way end where they were
  // going, and a rectangle slid aside moves to the same number of new
  // widths, so that it stays off the screen.
  void FollowCanvasWidth();
  float CanvasSlideX() const;

  bool _calculateSlideX = false;
  bool _initialized = false;
  Platform::Widgets::Canvas* _canvas = nullptr;
  // The canvas is its own scaler: it holds the reference resolution.
  Platform::Widgets::Canvas* _canvasScale = nullptr;
  Platform::Widgets::UiRect* _canvasUiRect = nullptr;
  Platform::Widgets::UiRect* _uiRect = nullptr;
  Platform::Vec2 _initialAnchorMin, _initialAnchorMax;
  std::vector<Platform::Tween> _slides;
};

}  // namespace MainMenu
