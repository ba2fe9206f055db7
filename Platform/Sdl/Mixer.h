#pragma once

#include <SDL_mixer.h>

#include <string>

namespace Platform::Sdl {

// The functions of SDL_mixer that Audio calls, found in the library when a
// sound device is first opened rather than by the loader at start-up: the
// mixer brings its decoders and synthesisers (FluidSynth, JACK, Opus...),
// which a headless run, silent by design, never needs.
struct Mixer {
  // The named library, opened and its functions found on the first
  // call, from any thread; later calls return the same table. When anything
  // is missing, error says what and every function is null.
  static const Mixer& Load(const std::string& library);
  // A table of the platform's own that Load returns in place of the
  // library's (a web page has no SDL_mixer); nullptr goes back to it.
  static void Use(const Mixer* table);

  bool IsLoaded() const { return error.empty(); }

  std::string error;
  decltype(&Mix_OpenAudio) openAudio = nullptr;
  decltype(&Mix_CloseAudio) closeAudio = nullptr;
  decltype(&Mix_QuerySpec) querySpec = nullptr;
  decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
  decltype(&Mix_LoadWAV) loadWav = nullptr;
  decltype(&Mix_FreeChunk) freeChunk = nullptr;
  decltype(&Mix_PlayChannel) playChannel = nullptr;
  decltype(&Mix_Playing) playing = nullptr;
  decltype(&Mix_Volume) volume = nullptr;
  decltype(&Mix_HaltChannel) haltChannel = nullptr;
  decltype(&Mix_Quit) quit = nullptr;
};

}  // namespace Platform::Sdl
