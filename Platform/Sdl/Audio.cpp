#include "Platform/Sdl/Audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Io/Resources.h"
#include "Platform/Sdl/Mixer.h"

namespace Platform::Sdl {
namespace {

constexpr int kChannels = 16;
// What the device is opened with, the first time and each time it wakes.
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;

struct Clip {
  Mix_Chunk* chunk = nullptr;  // only while the device is awake
  double length = 0;
};

struct AudioState {
  // The game has a device: it plays sounds, though the device may rest.
  bool open = false;
  // The device itself is open, and SDL's thread mixes for it: between
  // sounds it rests, so that a quiet game does not wake to mix silence.
  bool awake = false;
  // When the last sound started is due to end, in SDL's milliseconds.
  uint64_t soundsEnd = 0;
  // Set while open.
  const Mixer* mixer = nullptr;
  // Why the last Open left the game without a device.
  std::string failure;
  bool silent = false;
  std::vector<PlayedSound> played;
  std::map<std::string, Clip, std::less<>> clips;
  std::vector<uint64_t> serials;  // per channel, bumped by every play
  uint64_t nextSerial = 1;
};

AudioState& State() {
  // The machine's one sound device, opened once for the process.
  static AudioState state;
  return state;
}

std::filesystem::path ClipFile(std::string_view clip) {
  auto file = Io::Resources::Locate(clip);
  if (file.empty()) file = Io::Resources::Locate(std::string(clip) + ".wav");
  if (file.empty()) throw std::runtime_error("Missing sound " + std::string(clip));
  return file;
}

double Seconds(uint32_t bytes, int frequency, SDL_AudioFormat format, int channels) {
  const double perSecond = static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  return perSecond > 0 ? bytes / perSecond : 0;
}

Mix_Chunk* LoadChunk(std::string_view name, const std::filesystem::path& file) {
  Mix_Chunk* chunk = State().mixer->loadWav(file.c_str());
  if (!chunk) throw std::runtime_error("Damaged sound " + std::string(name) + ": " + Mix_GetError());
  return chunk;
}

Clip LoadClip(std::string_view name) {
  const auto file = ClipFile(name);
  Clip clip;
  if (State().awake) {
    const Mixer& mixer = *State().mixer;
    clip.chunk = LoadChunk(name, file);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    mixer.querySpec(&frequency, &format, &channels);
    clip.length = Seconds(clip.chunk->alen, frequency, format, channels);
  } else {
    // Read the file even without a device, so that a broken clip shows in
    // headless runs too.
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav, &buffer, &bytes)) {
      throw std::runtime_error("Damaged sound " + std::string(name) + ": " + SDL_GetError());
    }
    clip.length = Seconds(bytes, wav.freq, wav.format, wav.channels);
    SDL_FreeWAV(buffer);
  }
  return clip;
}

Clip& FindClip(std::string_view name) {
  auto& clips = State().clips;
  auto it = clips.find(name);
  if (it == clips.end()) it = clips.emplace(std::string(name), LoadClip(name)).first;
  return it->second;
}

int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool Current(const AudioVoice& voice) {
  const AudioState& state = State();
  return state.awake && voice.channel >= 0 && voice.channel < static_cast<int>(state.serials.size()) &&
         state.serials[voice.channel] == voice.serial;
}

// The mixer is loaded only once there is a device to try: a run without
// one never maps it, nor the libraries it brings.
bool OpenDevice(const std::string& mixerLibrary) {
  AudioState& state = State();
  const Mixer& mixer = Mixer::Load(mixerLibrary);
  if (!mixer.IsLoaded()) {
    state.failure = mixer.error;
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    state.failure = SDL_GetError();
    return false;
  }
  if (mixer.openAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames) != 0) {
    state.failure = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  state.mixer = &mixer;
  return true;
}

void FreeChunks(AudioState& state) {
  for (auto& [name, clip] : state.clips) {
    if (clip.chunk) state.mixer->freeChunk(clip.chunk);
    clip.chunk = nullptr;
  }
}

// The channels as many as asked; voices started before a rest keep their
// serials, so that none of them is taken for a sound started after it.
void AllocateChannels(AudioState& state) {
  const int channels = state.mixer->allocateChannels(kChannels);
  state.serials.resize(static_cast<size_t>(std::max(channels, 0)), 0);
}

// Opens the resting device again with the driver it was found with. A
// device gone meanwhile leaves the game silent, as one never found does.
bool Wake(AudioState& state) {
  if (state.awake) return true;
  if (state.mixer->openAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames) != 0) {
    const std::string failure = Mix_GetError();
    Audio::Close();
    state.failure = failure;
    return false;
  }
  state.awake = true;
  AllocateChannels(state);
  return true;
}

// Closes the device itself, which ends SDL's thread that mixes for it; the
// clips' sound data, made for that device, goes with it.
void Rest(AudioState& state) {
  if (!state.awake) return;
  state.mixer->haltChannel(-1);
  FreeChunks(state);
  state.mixer->closeAudio();
  state.awake = false;
}

uint64_t Milliseconds(double seconds) {
  return static_cast<uint64_t>(std::ceil(std::max(seconds, 0.0) * 1000));
}

#ifdef __linux__
bool Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// A sound card's playback device, or a configuration that may send ALSA's
// default device elsewhere.
bool AlsaHasSomewhereToPlay() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') return true;
  }
  const char* home = SDL_getenv("HOME");
  return Exists("/etc/asound.conf") || (home && Exists(std::filesystem::path(home) / ".asoundrc"));
}
#endif

}  // namespace

// SDL tries its drivers in turn, and a driver with no server or card to
// talk to may complain on the standard error before it gives up: ALSA
// prints eight lines for a missing default device. So on Linux only the
// drivers whose sound server or card is there are tried; with none, the
// game is silent without a word from below.
std::vector<std::string> Audio::AnnouncedDrivers() {
  std::vector<std::string> drivers;
#ifdef __linux__
  const char* runtimeDir = SDL_getenv("XDG_RUNTIME_DIR");
  const std::filesystem::path runtime = runtimeDir ? runtimeDir : "";
  const auto announced = [&](std::string_view driver) {
    if (driver == "pipewire")
      return SDL_getenv("PIPEWIRE_REMOTE") || (runtimeDir && Exists(runtime / "pipewire-0"));
    if (driver == "pulseaudio")
      return SDL_getenv("PULSE_SERVER") || (runtimeDir && Exists(runtime / "pulse" / "native"));
    if (driver == "alsa") return AlsaHasSomewhereToPlay();
    if (driver == "jack") return SDL_getenv("JACK_DEFAULT_SERVER") != nullptr;
    if (driver == "oss" || driver == "dsp") return Exists("/dev/dsp");
    return false;
  };
#else
  const auto announced = [](std::string_view driver) { return driver != "dummy" && driver != "disk"; };
#endif
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    const char* driver = SDL_GetAudioDriver(i);
    if (driver && announced(driver)) drivers.emplace_back(driver);
  }
  return drivers;
}

bool Audio::Open(const std::string& mixerLibrary) {
  AudioState& state = State();
  if (state.open) return true;
  state.failure.clear();
  bool opened = false;
#ifdef __linux__
  if (SDL_GetHint(SDL_HINT_AUDIODRIVER)) {
    opened = OpenDevice(mixerLibrary);  // the player's own choice
  } else {
    const std::vector<std::string> drivers = AnnouncedDrivers();
    for (const std::string& driver : drivers) {
      SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
      opened = OpenDevice(mixerLibrary);
      if (opened) break;
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (drivers.empty()) state.failure = "no sound server or device is announced";
  }
#else
  opened = OpenDevice(mixerLibrary);
#endif
  if (!opened) {
    // The player is always told why.
    if (state.failure.empty()) state.failure = "the sound system gave no reason";
    return false;
  }
  state.failure.clear();
  state.serials.clear();
  AllocateChannels(state);
  // Clips read while silent carry no sound data yet.
  state.clips.clear();
  state.open = true;
  state.awake = true;
  state.soundsEnd = SDL_GetTicks64();
  return true;
}

void Audio::Close() {
  AudioState& state = State();
  Rest(state);
  state.clips.clear();
  if (state.open) {
    state.mixer->quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  state.serials.clear();
  state.open = false;
  state.mixer = nullptr;
  state.silent = false;
  state.played.clear();
}

bool Audio::IsOpen() { return State().open; }

bool Audio::IsAwake() { return State().awake; }

void Audio::RestWhenQuiet(double quietSeconds) {
  AudioState& state = State();
  if (!state.awake || SDL_GetTicks64() < state.soundsEnd + Milliseconds(quietSeconds)) return;
  // A sound may outlast its reckoning by the device's buffer.
  if (state.mixer->playing(-1) != 0) return;
  // Each clip is read again when it is next played.
  Rest(state);
}

const std::string& Audio::Failure() { return State().failure; }

void Audio::OpenSilent() {
  AudioState& state = State();
  if (state.open) return;
  state.silent = true;
  state.played.clear();
}

bool Audio::IsSilentOpen() { return State().silent; }

const std::vector<PlayedSound>& Audio::Played() { return State().played; }

void Audio::ClearPlayed() { State().played.clear(); }

double Audio::ClipLength(std::string_view clip) { return FindClip(clip).length; }

AudioVoice Audio::Play(std::string_view name, float volume) {
  Clip& clip = FindClip(name);
  AudioState& state = State();
  if (state.silent) state.played.push_back({std::string(name), std::clamp(volume, 0.0f, 1.0f)});
  if (!state.open || !Wake(state)) return {};
  if (!clip.chunk) clip.chunk = LoadChunk(name, ClipFile(name));
  state.soundsEnd = std::max(state.soundsEnd, SDL_GetTicks64() + Milliseconds(clip.length));
  const int channel = state.mixer->playChannel(-1, clip.chunk, 0);
  if (channel < 0 || channel >= static_cast<int>(state.serials.size())) return {};
  state.mixer->volume(channel, MixerVolume(volume));
  state.serials[channel] = state.nextSerial++;
  return {channel, state.serials[channel]};
}

bool Audio::IsPlaying(const AudioVoice& voice) {
  return Current(voice) && State().mixer->playing(voice.channel) != 0;
}

void Audio::SetVolume(const AudioVoice& voice, float volume) {
  if (Current(voice)) State().mixer->volume(voice.channel, MixerVolume(volume));
}

void Audio::Stop(const AudioVoice& voice) {
  if (Current(voice)) State().mixer->haltChannel(voice.channel);
}

}  // namespace Platform::Sdl
