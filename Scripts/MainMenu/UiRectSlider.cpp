/*
 * Moves a rectangle by shifting its anchors, at once with the Move methods or over time with the
 * Slide methods. The first move records the resting anchors and, if no horizontal distance was
 * set, works one out from the canvas width. Running slides are kept in a list so that a change of
 * width can finish them and rescale the offset.
 */
#include "Scripts/MainMenu/UiRectSlider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

#include "Platform/Core/Tween.h"
#include "Platform/Widgets/Canvas.h"
#include "Platform/Widgets/UiRect.h"
#include "Scripts/Extensions/UiRectExtensions.h"

namespace MainMenu {

using Extensions::UiRectExtensions;
using Platform::Vec2;

bool UiRectSlider::IsZero(float value) {
  // The relative part can never exceed the value itself, so only magnitudes below about 9.4e-38
  // count as zero. For 0.001 the tolerance is 1e-9, and the result is false.
  const float tolerance = std::max(1e-6f * std::fabs(value), 8 * std::numeric_limits<float>::min());
  return std::fabs(value) < tolerance;
}

void UiRectSlider::Awake() {
  _uiRect = GetComponent<Platform::Widgets::UiRect>();
  if (!_uiRect) throw std::logic_error("A slider needs a rectangle on " + GetObject().GetName());
  // The root canvas: the outermost one above the rectangle.
  for (Platform::Object* o = &GetObject(); o; o = o->GetParent()) {
    // No break here: a later match lies further out and replaces the earlier one.
    if (auto* canvas = o->GetComponent<Platform::Widgets::Canvas>()) _canvas = canvas;
  }
  _canvasScale = _canvas;
  _canvasUiRect = _canvas ? _canvas->GetObject().GetComponent<Platform::Widgets::UiRect>() : nullptr;
  _initialized = false;
  // A distance of zero asks for one to be calculated; a preset one is kept.
  _calculateSlideX = IsZero(slideX);
}

void UiRectSlider::Initialize() {
  if (_initialized) return;
  _initialized = true;
  // Has to happen before anything shifts the anchors, so each move calls Initialize first.
  RememberInitialAnchors();
  if (_calculateSlideX && _canvasScale && _canvasUiRect && _canvasScale->referenceResolution.x > 0) {
    _canvasScale->SyncRect();
    slideX = CanvasSlideX();
  }
}

float UiRectSlider::CanvasSlideX() const {
  // A canvas 1350 units wide with a reference width of 1080 gives 1.25.
  return _canvasUiRect->Size().x / _canvasScale->referenceResolution.x;
}

void UiRectSlider::FollowCanvasWidth() {
  if (!_initialized || !_calculateSlideX || !_canvasScale || !_canvasUiRect ||
      _canvasScale->referenceResolution.x <= 0 || slideX <= 0)
    return;
  _canvasScale->SyncRect();
  const float now = CanvasSlideX();
  // Differences up to a ten-thousandth of the distance are ignored.
  if (now <= 0 || std::fabs(now - slideX) <= 1e-4f * slideX) return;
  for (Platform::Tween& slide : _slides) {
    // Running slides still carry the old distance, so they are ended before the offset is
    // measured.
    if (slide.IsActive()) slide.Complete();
  }
  _slides.clear();
  // Measures the offset in old distances and restores as many new ones. With an offset of -1.25,
  // an old distance of 1.25 and a new one of 1.5, widths is -1 and the shift -0.25, giving -1.5. A
  // rectangle at rest stays put.
  const float widths = (_uiRect->anchorMin.x - _initialAnchorMin.x) / slideX;
  const float shift = widths * now - (_uiRect->anchorMin.x - _initialAnchorMin.x);
  UiRectExtensions::MoveAnchorsBy(*_uiRect, {shift, 0});
  slideX = now;
}

void UiRectSlider::RememberInitialAnchors() {
  _initialAnchorMin = _uiRect->anchorMin;
  _initialAnchorMax = _uiRect->anchorMax;
}

void UiRectSlider::MoveLeft() {
  Initialize();
  // Relative to where the rectangle is now, unlike MoveRight, which starts again from the resting
  // anchors.
  UiRectExtensions::MoveAnchorsBy(*_uiRect, {-slideX, 0});
}

void UiRectSlider::MoveRight() {
  Initialize();
  _uiRect->anchorMin = _initialAnchorMin;
  _uiRect->anchorMax = _initialAnchorMax;
  UiRectExtensions::MoveAnchorsBy(*_uiRect, {slideX, 0});
}

void UiRectSlider::MoveDown() {
  Initialize();
  UiRectExtensions::MoveAnchorsBy(*_uiRect, {0, -slideY});
}

// Each slide reads its distance after the first use has worked it out.
void UiRectSlider::SlideLeft(float d, Platform::Ease e) { SlideBy({-1, 0}, d, e); }
void UiRectSlider::SlideRight(float d, Platform::Ease e) { SlideBy({1, 0}, d, e); }
void UiRectSlider::SlideUp(float d, Platform::Ease e) { SlideBy({0, 1}, d, e); }
void UiRectSlider::SlideDown(float d, Platform::Ease e) { SlideBy({0, -1}, d, e); }

void UiRectSlider::SlideBy(Vec2 direction, float duration, Platform::Ease ease) {
  Initialize();
  const Vec2 by{direction.x * slideX, direction.y * slideY};
  // Each frame adds the step since the last one, so that slides started
  // while another runs add up (a close right after an open brings the
  // rectangle back to where it was) instead of overwriting each other.
  auto done = std::make_shared<float>(0.0f);
  Platform::Widgets::UiRect* rect = _uiRect;
  // Drops finished slides so that the list does not grow with each use.
  std::erase_if(_slides, [](const Platform::Tween& slide) { return !slide.IsActive(); });
  _slides.push_back(Platform::Tweens::To<float>(
      &GetObject(), [] { return 0.0f; },
      [rect, done, by](const float& progress) {
        // With a distance of -1.25, progress of 0.25 and then 0.6 moves the anchors by -0.3125 and
        // then -0.4375. The steps add up to the full distance once progress reaches 1, whatever
        // the easing.
        UiRectExtensions::MoveAnchorsBy(*rect, by * (progress - *done));
        *done = progress;
      },
      1.0f, duration));
  _slides.back().SetEase(ease);
}

}  // namespace MainMenu
