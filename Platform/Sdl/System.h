#pragma once

#include <string>
#include <string_view>

namespace Platform::Sdl {

// The clipboard and opening an address with the operating system. Until a
// window backend switches to the real ones, both stay in memory: headless
// runs and tests never touch the desktop, and can read back what the game
// asked for.
class System {
 public:
  // The window backend turns the real clipboard and browser on and off.
  static void UseDesktop(bool desktop);

  static void SetClipboardText(std::string_view text);
  static std::string GetClipboardText();

  // Opens an http, https or mailto address; any other is refused. False
  // when refused or when the system could not open it.
  static bool OpenUrl(std::string_view url);
  // The last address accepted by OpenUrl (also when only recorded).
  static const std::string& LastOpenedUrl();
  static bool IsOpenableUrl(std::string_view url);
};

}  // namespace Platform::Sdl
