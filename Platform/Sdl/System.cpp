/*
 * Routes clipboard access through Io::Clipboard and opens addresses through SDL, with one
 * process-wide state. UseDesktop decides whether either reaches the real desktop; an address that
 * passes the scheme check is recorded in both modes.
 */
#include "Platform/Sdl/System.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "Platform/Io/Clipboard.h"

namespace Platform::Sdl {
namespace {

struct SystemState {
  bool desktop = false;
  std::string lastUrl;
};

SystemState& State() {
  // SDL starts once per process, and the desktop it opens addresses on is the machine's.
  static SystemState state;
  return state;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // std::tolower is undefined for negative values other than EOF, and a char outside
           // ASCII may be negative.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

void System::UseDesktop(bool desktop) {
  State().desktop = desktop;
  if (!desktop) {
    Io::Clipboard::UseDesktop({});
    return;
  }
  Io::Clipboard::UseDesktop({[](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; },
                             []() -> std::optional<std::string> {
                               char* text = SDL_GetClipboardText();
                               if (!text) return std::nullopt;
                               // SDL allocates the text for the caller, so it is copied before
                               // SDL_free gives it back.
                               std::string copy(text);
                               SDL_free(text);
                               return copy;
                             }});
}

void System::SetClipboardText(std::string_view text) { Io::Clipboard::SetText(text); }

std::string System::GetClipboardText() { return Io::Clipboard::GetText(); }

bool System::IsOpenableUrl(std::string_view url) {
  for (std::string_view scheme : {"http://", "https://", "mailto:"}) {
    // Something must follow the scheme: "mailto:" alone is refused, while "MAILTO:a" passes.
    if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
  }
  return false;
}

bool System::OpenUrl(std::string_view url) {
  if (!IsOpenableUrl(url)) return false;
  SystemState& state = State();
  // Stored before the attempt, so it stays recorded if SDL fails; the string also gives SDL the
  // terminator a view may lack.
  state.lastUrl = std::string(url);
  if (!state.desktop) return true;
  return SDL_OpenURL(state.lastUrl.c_str()) == 0;
}

const std::string& System::LastOpenedUrl() { return State().lastUrl; }

}  // namespace Platform::Sdl
