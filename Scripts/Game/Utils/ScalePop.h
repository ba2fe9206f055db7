#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Core/Tween.h"
#include "Scripts/Extensions/TweenExtensions.h"

namespace Game::Utils {

// The short pulse of a typed letter or a pressed key: the object scales
// uniformly to factor times its scale in 0.125 s and back in 0.125 s, both
// linear, the whole eased in-out cubic. A pulse still playing jumps to its
// end first, so pulses never pile up and the object returns to its size.
inline void ScalePop(Platform::Object& object, float factor, Platform::Tween& running) {
  if (Extensions::TweenExtensions::IsActiveAndPlaying(running)) running.Complete();
  const float rest = object.transform.localScale.x;
  auto sequence = Platform::TweenSequence::Create(&object);
  sequence.Append(Platform::Tweens::Scale(object, factor * rest, 0.125).SetEase(Platform::Ease::Linear))
      .Append(Platform::Tweens::Scale(object, rest, 0.125).SetEase(Platform::Ease::Linear));
  sequence.SetEase(Platform::Ease::InOutCubic);
  running = sequence;
}

}  // namespace Game::Utils
