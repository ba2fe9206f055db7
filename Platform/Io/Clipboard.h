#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Io {

// The text clipboard. It lives in memory until a window backend hands in
// the desktop's: headless runs and tests never touch the desktop, and can
// read back what the game put there.
class Clipboard {
 public:
  struct Desktop {
    std::function<bool(const std::string&)> set;      // true when the desktop took it
    std::function<std::optional<std::string>()> get;  // nullopt when it cannot be read
  };

  // An empty Desktop goes back to the one in memory.
  static void UseDesktop(Desktop desktop);

  // False when the desktop refused the text.
  static bool SetText(std::string_view text);
  static std::string GetText();
};

}  // namespace Platform::Io
