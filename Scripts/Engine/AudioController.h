#pragma once

#include <map>
#include <string>

#include "Platform/Core/Component.h"

namespace Platform::Sdl {
class AudioSource;
}

namespace Engine {

// The application's player of short sounds: one audio source per sound on
// a child object, addressed by that object's name. One stored sound volume
// scales every source, and muting silences them all without losing it.
class AudioController : public Platform::Component {
 public:
  static constexpr const char* SoundVolumeKey = "volume_sound";
  static constexpr const char* MusicVolumeKey = "volume_music";

  struct Source {
    Platform::Sdl::AudioSource* source = nullptr;
    float InitialVolume = 1;
  };

  // Defaults when nothing is stored; set with the scene.
  float MusicVolume = 1;
  float SoundsVolume = 1;

  static AudioController* Get();

  void PlayClickUi() { Play("ClickUi"); }
  void PlayClickKey() { Play("ClickKey"); }
  // Throws std::out_of_range for a name that has no source. A source whose
  // clip could not be read stays silent.
  void Play(const std::string& name);

  // Volumes run from 0 to 1; anything outside is brought inside.
  void SetSoundVolume(float volume);
  void SetMusicVolume(float volume);
  float GetSoundsVolume() const { return _soundsVolume; }
  float GetMusicVolume() const { return _musicVolume; }
  void SaveVolumes();
  void Mute();
  void UnMute();

  const std::map<std::string, Source>& GetSources() const { return _sources; }

 protected:
  // Runs before the sources wake (they are its children), so that a clip
  // that cannot be read is found here, said once, and left silent.
  void Awake() override;

 private:
  void UpdateSourceVolumes();

  std::map<std::string, Source> _sources;
  float _musicVolume = 1;
  float _soundsVolume = 1;
  float _muteVolume = 1;
};

}  // namespace Engine
