#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Sdl {

// A sound started on a mixer channel. It goes stale once the channel plays
// something else, so a finished sound never reports another one's state.
struct AudioVoice {
  int channel = -1;
  uint64_t serial = 0;
};

// One sound the silent device was asked to play.
struct PlayedSound {
  std::string clip;
  float volume = 0;  // 0 to 1
};

// The sound device and the clips, shared by every audio source. Without a
// device (none present, or a headless run, which never opens one) clips
// are still read and checked, and every sound is silent.
class Audio {
 public:
  // True when a device is open; false leaves the game silent, not broken,
  // and Failure() says why. SDL_AUDIODRIVER, when set, names the driver;
  // otherwise only the AnnouncedDrivers are tried. SDL_mixer is loaded from
  // mixerLibrary when the first device is tried, not with the program.
  static bool Open(const std::string& mixerLibrary = "libSDL2_mixer-2.0.so.0");
  // Why the last Open found no device: the mixer missing, or the driver's
  // complaint. Empty after one that opened, or that had nothing to try.
  static const std::string& Failure();
  // The sound drivers, in SDL's order, whose server or device is present.
  static std::vector<std::string> AnnouncedDrivers();
  // Stops every sound, frees the clips and closes the device.
  static void Close();
  // True while the game has a device, resting or not.
  static bool IsOpen();
  // An open device rests (is closed, and SDL's thread that mixes for it
  // ends) once nothing has played for quietSeconds, and the next Play opens
  // it again with the same driver before the sound starts. The window
  // calls this every frame.
  static void RestWhenQuiet(double quietSeconds = kRestAfterSeconds);
  static bool IsAwake();
  // The first sound after a rest waits for the device to open (well under
  // a millisecond with SDL's dummy driver, more with a sound server's new
  // stream): a quiet longer than a player's pause between two guesses
  // keeps that wait away from typing, and a game left alone still goes
  // quiet, which also lets the sound server put the card to sleep.
  static constexpr double kRestAfterSeconds = 10;
  // A device that plays nothing and writes down every sound it is asked to
  // play, with its volume, so that headless runs and tests can tell what
  // the player would have heard. Sounds keep their silent timing.
  static void OpenSilent();
  static bool IsSilentOpen();
  static const std::vector<PlayedSound>& Played();
  static void ClearPlayed();

  // The clip's length in seconds. A clip is a resource name of a WAV file
  // ("Sounds\ClickUi", the ".wav" may be left out); it is read once and
  // kept. Throws std::runtime_error for a missing or damaged file.
  static double ClipLength(std::string_view clip);
  // Starts the clip from its beginning at a volume from 0 to 1. An empty
  // voice when silent or when every channel is busy.
  static AudioVoice Play(std::string_view clip, float volume);
  static bool IsPlaying(const AudioVoice& voice);
  static void SetVolume(const AudioVoice& voice, float volume);
  static void Stop(const AudioVoice& voice);
};

}  // namespace Platform::Sdl
