#include "Platform/Sdk/ShareSheet.h"

#include "Platform/Sdl/System.h"

namespace Platform::Sdk {

void ShareSheet::Share(std::string_view /*subject*/, std::string_view text, const Callback& done) {
  // A clipboard holds no subject; the text names the game already.
  Sdl::System::SetClipboardText(text);
  const ShareOutcome outcome =
      Sdl::System::GetClipboardText() == text ? ShareOutcome::Shared : ShareOutcome::Failed;
  if (done) done(outcome);
}

}  // namespace Platform::Sdk
