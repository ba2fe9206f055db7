/*
 * Holds one set of upper-case words and looks words up in it, folding case on both sides so that
 * lists and guesses compare alike.
 */
#include "Scripts/Game/Dictionary/Dictionary.h"

#include "Platform/Io/Resources.h"
#include "Scripts/Game/Utils/Text.h"

namespace Game::Dictionary {

using Game::Utils::ToUpper;
Dictionary* Dictionary::Get() { return Platform::Object::FindComponent<Dictionary>("Dictionary"); }

void Dictionary::Load() {
  // Filled apart from _words and moved in at the end, so an exception from a list loses nothing
  // already loaded.
  std::unordered_set<std::string> words;
  for (const char* name : {"Dictionary\\Dictionary5", "Dictionary\\Dictionary6"}) {
    AddWords(words, Platform::Io::Resources::LoadText(name));
  }
  _words = std::move(words);
}

void Dictionary::LoadFromText(std::string_view text) { AddWords(_words, text); }

void Dictionary::AddWords(std::unordered_set<std::string>& words, std::string_view text) {
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    // The last line may lack a newline: "ab\ncd" adds AB, then CD.
    words.insert(ToUpper(text.substr(start, end == std::string_view::npos ? end : end - start)));
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

bool Dictionary::CheckWord(const std::string& word) const { return _words.contains(ToUpper(word)); }

}  // namespace Game::Dictionary
