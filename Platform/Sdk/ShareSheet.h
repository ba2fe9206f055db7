#pragma once

#include <functional>
#include <string_view>

namespace Platform::Sdk {

enum class ShareOutcome { Shared, Cancelled, Failed };

// Shares a text with a subject. No platform this runs on has a share
// sheet, so the text goes to the clipboard, where the player pastes it;
// the outcome is Shared when the clipboard took it. Headless, the
// clipboard lives in memory.
class ShareSheet {
 public:
  using Callback = std::function<void(ShareOutcome)>;

  // Calls back once, before it returns.
  static void Share(std::string_view subject, std::string_view text, const Callback& done);
  // Whether a share ends on the clipboard, so the player should be told.
  static bool CopiesToClipboard() { return true; }
};

}  // namespace Platform::Sdk
