#pragma once

#include <span>

#include "Platform/Core/Tween.h"

namespace Extensions {

class TweenExtensions {
 public:
  // Alive and not paused; false for an empty handle.
  static bool IsActiveAndPlaying(const Platform::Tween& tween) { return tween.IsPlaying(); }
  // Stops, without completing, every tween of the list that is still playing.
  static void KillPlayingTweens(std::span<Platform::Tween> tweens) {
    for (Platform::Tween& tween : tweens) {
      if (IsActiveAndPlaying(tween)) tween.Kill(false);
    }
  }
};

}  // namespace Extensions
