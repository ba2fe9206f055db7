#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace Game::Dictionary {

// The words a player may enter, five and six letters in one set, upper case.
class Dictionary {
 public:
  // Reads the shipped five- and six-letter lists, replacing what was loaded.
  // Throws std::runtime_error when a list is missing; the set is then unchanged.
  void Load();
  // Adds the words of a list, one per line, in any case. An empty line adds
  // the empty word, which no complete row can equal.
  void LoadFromText(std::string_view text);

  // True when the upper-case form of word is in the set. No trimming: the
  // board passes a complete row as typed.
  bool CheckWord(const std::string& word) const;

  size_t WordCount() const { return _words.size(); }

 private:
  static void AddWords(std::unordered_set<std::string>& words, std::string_view text);

  std::unordered_set<std::string> _words;
};

}  // namespace Game::Dictionary
