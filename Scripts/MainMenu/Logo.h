#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Tween.h"

namespace Platform::Widgets {
class Label;
class UiRect;
}  // namespace Platform::Widgets

namespace MainMenu {

// The title above the menu's panels. It fades in at the centre and rises
// to its place at the first appearance, shrinks to the top while a puzzle
// list is shown, and slides out upwards when a level starts. Its rectangle
// is anchored to the top of its parent with the pivot at its top edge.
class Logo : public Platform::Cloneable<Logo> {
 public:
  // Vertical slide distance in anchor units (fractions of the parent's height).
  float slideYBy = 0.3f;

  void Hide();
  void Show();
  void SlideFromTop(bool shrinked);
  void SlideToTop();
  void StartupAnimation();
  void Shrink();
  void Grow();

  static constexpr Platform::Vec2 ShrinkedPosition{0, -20};
  static constexpr Platform::Vec3 ShrinkedScale{0.5f, 0.5f, 1};

 protected:
  void Awake() override;

 private:
  void Center();
  // A new move or scale takes over from one still running, so that the
  // two never fight over the title.
  void KillTweens();

  Platform::Widgets::UiRect* _uiRect = nullptr;
  Platform::Widgets::Label* _text = nullptr;
  Platform::Color _colorOpaque;
  Platform::Color _colorTransparent;
  Platform::Vec2 _anchoredPositionInitial;
  Platform::Vec3 _scaleInitial;
  Platform::Tween _position, _scale;
};

}  // namespace MainMenu
