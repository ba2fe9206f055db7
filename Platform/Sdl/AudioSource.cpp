/*
 * Plays one clip at a time and tells whether it still sounds. With an open device the voice held
 * from Audio decides; without one, an end time on the game clock does.
 */
#include "Platform/Sdl/AudioSource.h"

#include <stdexcept>

#include "Platform/Core/Runtime.h"

namespace Platform::Sdl {

AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other), name(other.name), clip(other.clip), volume(other.volume) {}

const std::string& AudioSource::GetName() const { return name.empty() ? GetObject().GetName() : name; }

double AudioSource::Now() const { return GetRuntime().GetTime().Now(); }

void AudioSource::Awake() {
  if (!clip.empty()) Audio::ClipLength(clip);
}

void AudioSource::Play() {
  if (clip.empty()) throw std::runtime_error("No clip for the sound " + GetName());
  // The old voice must be halted before its handle is overwritten below, or nothing here could
  // stop it.
  Stop();
  const double length = Audio::ClipLength(clip);
  playingVolume_ = volume;
  voice_ = Audio::Play(clip, volume);
  // A 0.5 second clip started at 10 counts as playing until the clock reaches 10.5.
  if (!Audio::IsOpen()) silentEnd_ = Now() + length;
}

void AudioSource::Stop() {
  Audio::Stop(voice_);
  voice_ = {};
  silentEnd_ = -1;
}

bool AudioSource::IsPlaying() const {
  if (Audio::IsOpen()) return Audio::IsPlaying(voice_);
  return silentEnd_ >= 0 && Now() < silentEnd_;
}

void AudioSource::Update() {
  if (volume != playingVolume_ && Audio::IsPlaying(voice_)) {
    playingVolume_ = volume;
    Audio::SetVolume(voice_, volume);
  }
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace Platform::Sdl
