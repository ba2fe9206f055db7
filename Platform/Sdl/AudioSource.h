#pragma once

#include <string>

#include "Platform/Core/Component.h"
#include "Platform/Sdl/Audio.h"

namespace Platform::Sdl {

// One short sound on an object, found by its name.
class AudioSource : public Cloneable<AudioSource> {
 public:
  AudioSource() = default;
  // A copy has the same sound and volume but is not playing.
  AudioSource(const AudioSource& other);

  std::string name;  // the name it is addressed by; the object's name when empty
  std::string clip;  // resource name of a WAV file, such as "Sounds\ClickUi"
  float volume = 1;  // 0 to 1; followed while the sound plays

  const std::string& GetName() const;
  // From the start, also when it is playing already. Throws
  // std::runtime_error when the clip is missing or damaged.
  void Play();
  void Stop();
  // Without a sound device the sound counts as playing for the clip's
  // length in game time, so that silent runs behave like loud ones.
  bool IsPlaying() const;

 protected:
  // Reads the clip at once, so that a missing file shows when the scene
  // is built rather than at the first tap.
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  double Now() const;

  AudioVoice voice_;
  float playingVolume_ = 0;
  double silentEnd_ = -1;
};

}  // namespace Platform::Sdl
