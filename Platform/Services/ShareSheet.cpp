/*
 * Routes a share to the installed system sheet, and to the clipboard when there is none or it
 * declines. One static sheet serves the whole program.
 */
#include "Platform/Services/ShareSheet.h"

#include "Platform/Io/Clipboard.h"

namespace Platform::Services {
namespace {

ShareSheet::SystemSheet& Sheet() {
  static ShareSheet::SystemSheet sheet;
  return sheet;
}

}  // namespace

void ShareSheet::UseSystemSheet(SystemSheet sheet) { Sheet() = std::move(sheet); }

bool ShareSheet::CopiesToClipboard() { return !Sheet(); }

void ShareSheet::Share(std::string_view subject, std::string_view text, const Callback& done) {
  // A true return means the sheet now owes the callback, so going on would answer twice.
  if (Sheet() && Sheet()(subject, text, done)) return;
  // A clipboard holds no subject; the text names the game already.
  const bool taken = Io::Clipboard::SetText(text) && Io::Clipboard::GetText() == text;
  const ShareOutcome outcome = taken ? ShareOutcome::Shared : ShareOutcome::Failed;
  if (done) done(outcome);
}

}  // namespace Platform::Services
