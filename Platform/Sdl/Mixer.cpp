/*
 * Supplies the table of SDL_mixer functions, from the named library or from one installed through
 * Use. Load checks the installed table first, so the library is not consulted while one is set.
 */
#include "Platform/Sdl/Mixer.h"

#include "Platform/Core/SharedLibrary.h"

namespace Platform::Sdl {
namespace {

Mixer Resolve(SharedLibrary& library) {
  Mixer table;
  const bool found =
      library.IsLoaded() && library.Resolve(table.openAudio, "Mix_OpenAudio") &&
      library.Resolve(table.closeAudio, "Mix_CloseAudio") &&
      library.Resolve(table.querySpec, "Mix_QuerySpec") &&
      library.Resolve(table.allocateChannels, "Mix_AllocateChannels") &&
      library.Resolve(table.loadWav, "Mix_LoadWAV") && library.Resolve(table.freeChunk, "Mix_FreeChunk") &&
      library.Resolve(table.playChannel, "Mix_PlayChannel") &&
      library.Resolve(table.playing, "Mix_Playing") && library.Resolve(table.volume, "Mix_Volume") &&
      library.Resolve(table.haltChannel, "Mix_HaltChannel") && library.Resolve(table.quit, "Mix_Quit");
  if (found) return table;
  // The chain above stops at the first name not found, so the partly filled table is dropped for
  // one whose pointers are all null.
  Mixer missing;
  missing.error = library.Error();
  return missing;
}

// Only the pointer is kept: an installed table must outlive its use.
const Mixer*& OwnTable() {
  static const Mixer* table = nullptr;
  return table;
}

}  // namespace

void Mixer::Use(const Mixer* table) { OwnTable() = table; }

const Mixer& Mixer::Load(const std::string& library) {
  if (OwnTable()) return *OwnTable();
  return LoadLibraryTable(library, &Resolve);
}

}  // namespace Platform::Sdl
