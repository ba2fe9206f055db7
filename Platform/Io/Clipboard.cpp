/*
 * Routes text through the installed desktop functions, or through one process-wide string where a
 * function is empty.
 */
#include "Platform/Io/Clipboard.h"

namespace Platform::Io {
namespace {

struct ClipboardState {
  Clipboard::Desktop desktop;
  std::string text;
};

ClipboardState& State() {
  // The desktop has one clipboard.
  static ClipboardState state;
  return state;
}

}  // namespace

void Clipboard::UseDesktop(Desktop desktop) { State().desktop = std::move(desktop); }

bool Clipboard::SetText(std::string_view text) {
  ClipboardState& state = State();
  // Stored even when the desktop then refuses it.
  state.text = std::string(text);
  return !state.desktop.set || state.desktop.set(state.text);
}

std::string Clipboard::GetText() {
  const ClipboardState& state = State();
  if (!state.desktop.get) return state.text;
  // An unreadable desktop gives empty text, not the copy in memory.
  return state.desktop.get().value_or(std::string());
}

}  // namespace Platform::Io
