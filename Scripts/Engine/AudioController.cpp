/*
 * Collects the audio sources of the child objects by name, then keeps each one's volume at its
 * starting volume times the sound volume times the mute factor. The setters and the mute calls
 * change one factor and have UpdateSourceVolumes go over the whole map again. Changes are heard at
 * once but reach the stored settings only through SaveVolumes.
 */
#include "Scripts/Engine/AudioController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>
#include <vector>

#include "Platform/Core/Object.h"
#include "Platform/Io/Settings.h"
#include "Platform/Sdl/Audio.h"
#include "Platform/Sdl/AudioSource.h"

namespace Engine {

using Platform::Io::Settings;

namespace {
// NaN would pass through std::clamp, so it is caught first; it and both infinities become 0, while
// 1.5 becomes 1.
float Clamped(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }
}  // namespace

AudioController* AudioController::Get() {
  return Platform::Object::FindComponent<AudioController>("AudioController");
}

void AudioController::Awake() {
  std::vector<Platform::Sdl::AudioSource*> sources;
  GetObject().GetComponentsInChildren(sources, true);
  bool told = false;
  for (Platform::Sdl::AudioSource* source : sources) {
    try {
      // Called only for the exception it throws on a bad clip; the length is dropped.
      if (!source->clip.empty()) Platform::Sdl::Audio::ClipLength(source->clip);
    } catch (const std::exception& e) {
      // A missing or damaged sound costs its sound, never the game.
      if (!told) std::cerr << "sound off: " << e.what() << '\n';
      told = true;
      source->clip.clear();
    }
    // The volume is taken before UpdateSourceVolumes first scales it. Of two children with the
    // same name, the later one replaces the earlier.
    _sources[source->GetName()] = {source, source->volume};
  }
  _soundsVolume = Clamped(Settings::GetFloat(SoundVolumeKey, SoundsVolume));
  _musicVolume = Clamped(Settings::GetFloat(MusicVolumeKey, MusicVolume));
  UpdateSourceVolumes();
}

void AudioController::Play(const std::string& name) {
  Platform::Sdl::AudioSource& source = *_sources.at(name).source;
  if (!source.clip.empty()) source.Play();
}

void AudioController::SetSoundVolume(float volume) {
  _soundsVolume = Clamped(volume);
  UpdateSourceVolumes();
}

void AudioController::SetMusicVolume(float volume) {
  _musicVolume = Clamped(volume);
  UpdateSourceVolumes();
}

void AudioController::SaveVolumes() {
  Settings::SetFloat(MusicVolumeKey, _musicVolume);
  Settings::SetFloat(SoundVolumeKey, _soundsVolume);
  Settings::Save();
}

void AudioController::Mute() {
  _muteVolume = 0;
  UpdateSourceVolumes();
}

void AudioController::UnMute() {
  _muteVolume = 1;
  UpdateSourceVolumes();
}

void AudioController::UpdateSourceVolumes() {
  // Works from InitialVolume, not the volume in force, so repeated calls do not compound: 0.8 at
  // sound volume 0.5 gives 0.4 every time.
  for (auto& [name, entry] : _sources)
    entry.source->volume = entry.InitialVolume * _soundsVolume * _muteVolume;
}

}  // namespace Engine
