/*
 * Grows the sign from nothing on Show and, on Hide, shrinks it again through a sequence that waits
 * frame by frame and deactivates the object last.
 */
#include "Scripts/Game/WaitIndicator.h"

#include "Platform/Core/Ease.h"
#include "Platform/Render/Sprite.h"
#include "Scripts/Extensions/TweenExtensions.h"

namespace Game {
namespace {
constexpr double kScaleTime = 0.25;
}

void WaitIndicator::Awake() { _sprite = GetComponent<Platform::Render::Sprite>(); }

void WaitIndicator::Show() {
  Platform::Object& self = GetObject();
  self.SetActive(true);
  // z stays 1 here and in both tweens, so only the flat size changes.
  self.transform.localScale = {0, 0, 1};
  self.transform.localRotationZ = 0;
  _scale = Platform::Tweens::Scale(self, Platform::Vec3{1, 1, 1}, kScaleTime).SetEase(Platform::Ease::InQuad);
}

void WaitIndicator::Hide() { StartSequence(HideSequence()); }

Platform::Sequence WaitIndicator::HideSequence() {
  Platform::Object& self = GetObject();
  _scale = Platform::Tweens::Scale(self, Platform::Vec3{0, 0, 1}, kScaleTime).SetEase(Platform::Ease::InQuad);
  const auto shrinking = [this] { return Extensions::TweenExtensions::IsActiveAndPlaying(_scale); };
  while (shrinking()) co_await Platform::Wait::NextFrame();
  // Comes after the wait, because deactivating sooner would hide the sign before it has shrunk.
  self.SetActive(false);
}

}  // namespace Game
