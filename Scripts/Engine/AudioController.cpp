#include "Scripts/Engine/AudioController.h"

#include "Platform/Core/Object.h"

namespace Engine {

AudioController* AudioController::Get() {
  return Platform::Object::FindComponent<AudioController>("AudioController");
}

void AudioController::PlayClickUi() {}
void AudioController::PlayClickKey() {}

}  // namespace Engine
