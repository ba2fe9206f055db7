#pragma once

#include <string>
#include <string_view>

namespace Game::Utils {

// Case changes of the game's own texts: words, pack labels and identifiers,
// all plain ASCII. Other bytes pass through unchanged, whatever the locale.
inline std::string ToUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

inline std::string ToLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace Game::Utils
