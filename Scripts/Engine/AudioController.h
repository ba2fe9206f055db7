#pragma once

#include "Platform/Core/Component.h"

namespace Engine {

// The game's sounds, on the start-up scene's object "AudioController".
class AudioController : public Platform::Component {
 public:
  static AudioController* Get();

  void PlayClickUi();
  void PlayClickKey();
  // From 0 to 1.
  float GetSoundsVolume() const { return _soundsVolume; }
  void SetSoundVolume(float volume);
  void SaveVolumes() {}

 private:
  float _soundsVolume = 1;
};

}  // namespace Engine
