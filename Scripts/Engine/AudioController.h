#pragma once

#include "Platform/Core/Component.h"

namespace Engine {

// The game's sounds, on the start-up scene's object "AudioController".
class AudioController : public Platform::Component {
 public:
  static AudioController* Get();

  void PlayClickUi();
  void PlayClickKey();
};

}  // namespace Engine
