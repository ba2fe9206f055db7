#include "Platform/Sdl/System.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace Platform::Sdl {
namespace {

struct SystemState {
  bool desktop = false;
  std::string clipboard;
  std::string lastUrl;
};

SystemState& State() {
  static SystemState state;
  return state;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

void System::UseDesktop(bool desktop) { State().desktop = desktop; }

void System::SetClipboardText(std::string_view text) {
  SystemState& state = State();
  state.clipboard = std::string(text);
  if (state.desktop) SDL_SetClipboardText(state.clipboard.c_str());
}

std::string System::GetClipboardText() {
  SystemState& state = State();
  if (!state.desktop) return state.clipboard;
  char* text = SDL_GetClipboardText();
  if (!text) return {};
  std::string copy(text);
  SDL_free(text);
  return copy;
}

bool System::IsOpenableUrl(std::string_view url) {
  for (std::string_view scheme : {"http://", "https://", "mailto:"}) {
    if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
  }
  return false;
}

bool System::OpenUrl(std::string_view url) {
  if (!IsOpenableUrl(url)) return false;
  SystemState& state = State();
  state.lastUrl = std::string(url);
  if (!state.desktop) return true;
  return SDL_OpenURL(state.lastUrl.c_str()) == 0;
}

const std::string& System::LastOpenedUrl() { return State().lastUrl; }

}  // namespace Platform::Sdl
