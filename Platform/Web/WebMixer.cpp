/*
 * Plays the game's sounds through Web Audio behind a mixer function table. LoadWav decodes a file
 * with SDL, copies the samples into an AudioBuffer and returns a chunk whose address is the key to
 * that buffer. Playing starts a source on the first channel without a sounding voice, and later
 * calls reach that voice by channel number. The page's state hangs on Module.tqAudio, so the audio
 * must be opened before a clip is loaded.
 */
#include "Platform/Web/WebMixer.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdint>

#include "Platform/Sdl/Mixer.h"

namespace Platform::Web {
namespace {

// What Audio reads clip lengths by: the format a mixer would have opened.
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kMaxVolume = 128;  // MIX_MAX_VOLUME

// The page's side: one AudioContext, the clips as AudioBuffers by chunk
// address, and a voice (source and gain) per channel.
EM_JS(int, JsOpen, (), {
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  if (!Module.tqAudio) {
    var audio = {context : new Context(), clips : {}, voices : []};
    Module.tqAudio = audio;
    // Browsers hold a new context suspended until the player acts, so input has to resume it. The
    // listeners stay, which also covers a context suspended again later.
    var wake = function() {
      if (audio.context.state != 'running') audio.context.resume();
    };
    [ 'pointerdown', 'touchend', 'keydown' ].forEach(
        function(type) { window.addEventListener(type, wake, true); });
  }
  return 1;
});

// Stops the voices but keeps the context and the clips, which the next JsOpen finds again.
EM_JS(void, JsClose, (), {
  var audio = Module.tqAudio;
  if (!audio) return;
  audio.voices.forEach(function(v) {
    if (v && !v.ended) v.source.stop();
  });
  audio.voices = [];
});

// Samples as SDL_LoadWAV gave them: 8-bit unsigned or 16-bit signed
// little-endian, interleaved.
EM_JS(void, JsAddClip, (int key, const unsigned char* data, int bytes, int bits, int channels, int rate), {
  var audio = Module.tqAudio;
  var frames = Math.floor(bytes / (bits / 8) / channels);
  if (frames <= 0) return;
  var buffer = audio.context.createBuffer(channels, frames, rate);
  for (var c = 0; c < channels; c++) {
    var out = buffer.getChannelData(c);
    for (var i = 0; i < frames; i++) {
      // A byte address in the heap: for 16-bit stereo, frame 3 of channel 1 lies (3 * 2 + 1) * 2 =
      // 14 bytes in. HEAP16 counts in two-byte steps, hence the shift below.
      var at = data + (i * channels + c) * (bits / 8);
      out[i] = bits == 8 ? (HEAPU8[at] - 128) / 128 : HEAP16[at >> 1] / 32768;
    }
  }
  audio.clips[key] = buffer;
});

EM_JS(void, JsFreeClip, (int key), {
  if (Module.tqAudio) delete Module.tqAudio.clips[key];
});

// Returns the channel used, or -1 when the clip is unknown, the channels are all busy or the
// context is not running yet. Such a sound is dropped, not queued.
EM_JS(int, JsPlay, (int key, int channels, int volume), {
  var audio = Module.tqAudio;
  var buffer = audio && audio.clips[key];
  if (!buffer || audio.context.state != 'running') return -1;
  for (var c = 0; c < channels; c++) {
    var voice = audio.voices[c];
    if (voice && !voice.ended) continue;
    var source = audio.context.createBufferSource();
    var gain = audio.context.createGain();
    source.buffer = buffer;
    gain.gain.value = volume / 128;
    source.connect(gain).connect(audio.context.destination);
    var next = {source : source, gain : gain, ended : false};
    // Marks its own voice rather than the channel, since the event may arrive after a newer voice
    // has taken the slot.
    source.onended = function() { next.ended = true; };
    audio.voices[c] = next;
    source.start();
    return c;
  }
  return -1;
});

EM_JS(int, JsPlaying, (int channel), {
  var voice = Module.tqAudio && Module.tqAudio.voices[channel];
  return voice && !voice.ended ? 1 : 0;
});

EM_JS(void, JsVolume, (int channel, int volume), {
  var voice = Module.tqAudio && Module.tqAudio.voices[channel];
  if (voice) voice.gain.gain.value = volume / 128;
});

EM_JS(void, JsHalt, (int channel), {
  var audio = Module.tqAudio;
  if (!audio) return;
  audio.voices.forEach(function(v, c) {
    if (v && !v.ended && (channel < 0 || channel == c)) {
      // Set ahead of the ended event, so that the channel can be reused at once.
      v.ended = true;
      v.source.stop();
    }
  });
});

int g_channels = 0;

// An address identifies a clip only while its chunk lives, so FreeChunk drops the clip before it
// deletes the chunk.
int Key(const Mix_Chunk* chunk) { return static_cast<int>(reinterpret_cast<uintptr_t>(chunk)); }

int Open(int, Uint16, int, int) {
  if (JsOpen()) return 0;
  SDL_SetError("the browser has no Web Audio");
  return -1;
}

void Close() { JsClose(); }

int QuerySpec(int* frequency, Uint16* format, int* channels) {
  if (frequency) *frequency = kFrequency;
  if (format) *format = AUDIO_S16SYS;
  if (channels) *channels = kChannels;
  return 1;
}

int AllocateChannels(int channels) {
  // A negative count only asks for the current number.
  if (channels >= 0) g_channels = channels;
  return g_channels;
}

Mix_Chunk* LoadWav(const char* file) {
  SDL_AudioSpec wav;
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(file, &wav, &buffer, &bytes)) return nullptr;
  const int bits = SDL_AUDIO_BITSIZE(wav.format);
  if ((wav.format != AUDIO_U8 && wav.format != AUDIO_S16LSB) || wav.channels == 0 || wav.freq <= 0) {
    SDL_FreeWAV(buffer);
    SDL_SetError("only 8-bit and 16-bit PCM sounds are played in a page");
    return nullptr;
  }
  auto* chunk = new Mix_Chunk{};
  chunk->allocated = 1;
  chunk->volume = kMaxVolume;
  // The length Audio reads: the clip in the format QuerySpec names.
  const double frames = static_cast<double>(bytes) / (bits / 8) / wav.channels;
  // Cut to whole frames before the byte size is taken: 44100 bytes of 16-bit mono at 22050 Hz are
  // 22050 frames, one second, giving 44100 * 2 * 2 = 176400.
  chunk->alen = static_cast<Uint32>(frames * kFrequency / wav.freq) * kChannels * 2;
  JsAddClip(Key(chunk), buffer, static_cast<int>(bytes), bits, wav.channels, wav.freq);
  SDL_FreeWAV(buffer);
  return chunk;
}

void FreeChunk(Mix_Chunk* chunk) {
  if (!chunk) return;
  JsFreeClip(Key(chunk));
  delete chunk;
}

// The channel and loop arguments are ignored: a sound takes the first free channel and plays once.
int PlayChannel(int, Mix_Chunk* chunk, int) {
  if (!chunk) return -1;
  return JsPlay(Key(chunk), g_channels, chunk->volume);
}

int Playing(int channel) { return channel >= 0 ? JsPlaying(channel) : 0; }

int Volume(int channel, int volume) {
  // Reaches only the voice now on the channel; the next play starts from its chunk's volume.
  if (channel >= 0 && volume >= 0) JsVolume(channel, std::min(volume, kMaxVolume));
  return kMaxVolume;
}

int Halt(int channel) {
  // A negative channel halts them all.
  JsHalt(channel);
  return 0;
}

void Quit() {}

}  // namespace

const Sdl::Mixer& BrowserMixer() {
  static const Sdl::Mixer table = [] {
    Sdl::Mixer mixer;
    mixer.openAudio = &Open;
    mixer.closeAudio = &Close;
    mixer.querySpec = &QuerySpec;
    mixer.allocateChannels = &AllocateChannels;
    mixer.loadWav = &LoadWav;
    mixer.freeChunk = &FreeChunk;
    mixer.playChannel = &PlayChannel;
    mixer.playing = &Playing;
    mixer.volume = &Volume;
    mixer.haltChannel = &Halt;
    mixer.quit = &Quit;
    return mixer;
  }();
  return table;
}

}  // namespace Platform::Web
