#include "Scripts/Engine/AudioController.h"

#include <algorithm>

#include "Platform/Core/Object.h"

namespace Engine {

AudioController* AudioController::Get() {
  return Platform::Object::FindComponent<AudioController>("AudioController");
}

void AudioController::PlayClickUi() {}
void AudioController::PlayClickKey() {}
void AudioController::SetSoundVolume(float volume) { _soundsVolume = std::clamp(volume, 0.0f, 1.0f); }

}  // namespace Engine
