/*
 * Moves its object aside by a distance worked out from the camera in Awake, then tweens it in and
 * out by that same distance.
 */
#include "Scripts/Game/GameRoot.h"

#include "Platform/Core/Ease.h"
#include "Platform/Core/Tween.h"
#include "Platform/Render/Camera.h"

namespace Game {
namespace {
constexpr double kSlide = 0.5;
// A little more than a screen width, so that nothing peeks in at the edge.
constexpr float kScreensAway = 1.1f;
}  // namespace

void GameRoot::Awake() {
  const Platform::Render::Camera* camera = Platform::Render::Camera::Main();
  const float size = camera ? camera->orthographicSize : 5.0f;
  const float aspect = camera ? camera->Aspect() : 1.0f;
  // orthographicSize is half the view's height, so doubling gives the full width; without a
  // camera, 5 * 1 * 2 * 1.1 is 11.
  _slideX = size * aspect * 2 * kScreensAway;
  GetObject().transform.localPosition.x += _slideX;
}

void GameRoot::Show() {
  Platform::Object& self = GetObject();
  // Counted from the present position, so Show and Hide must alternate, each after the last slide
  // has ended.
  Platform::Tweens::LocalMoveX(self, self.transform.localPosition.x - _slideX, kSlide)
      .SetEase(Platform::Ease::OutCubic);
}

void GameRoot::Hide() {
  Platform::Object& self = GetObject();
  Platform::Tweens::LocalMoveX(self, self.transform.localPosition.x + _slideX, kSlide)
      .SetEase(Platform::Ease::InCubic);
}

}  // namespace Game
