#include "Platform/Sdk/ShareSheet.h"

#include "Platform/Io/Clipboard.h"

namespace Platform::Sdk {

void ShareSheet::Share(std::string_view /*subject*/, std::string_view text, const Callback& done) {
  // A clipboard holds no subject; the text names the game already.
  const bool taken = Io::Clipboard::SetText(text) && Io::Clipboard::GetText() == text;
  const ShareOutcome outcome = taken ? ShareOutcome::Shared : ShareOutcome::Failed;
  if (done) done(outcome);
}

}  // namespace Platform::Sdk
