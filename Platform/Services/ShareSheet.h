#pragma once

#include <functional>
#include <string_view>

namespace Platform::Services {

enum class ShareOutcome { Shared, Cancelled, Failed };

// Shares a text with a subject. Unless the platform hands in a share sheet
// of its own (a phone's browser has one), the text goes to the clipboard,
// where the player pastes it; the outcome is Shared when the clipboard took
// it. Headless, the clipboard lives in memory.
class ShareSheet {
 public:
  using Callback = std::function<void(ShareOutcome)>;

  // The system's sheet: it takes the subject and the text and calls back
  // once, in a later frame, with what the player did; false when it cannot
  // share now (it then never calls back, and the clipboard takes the text).
  using SystemSheet =
      std::function<bool(std::string_view subject, std::string_view text, const Callback& done)>;

  // Calls back once: before it returns on the clipboard, later on a sheet.
  static void Share(std::string_view subject, std::string_view text, const Callback& done);
  // Whether a share ends on the clipboard, so the player should be told.
  static bool CopiesToClipboard();
  // An empty sheet goes back to the clipboard.
  static void UseSystemSheet(SystemSheet sheet);
};

}  // namespace Platform::Services
