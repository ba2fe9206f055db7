// A dictionary file: any text loads, and a word of it is then found.
#include "Scripts/Game/Dictionary/Dictionary.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Game::Dictionary::Dictionary dictionary;
  const std::string_view text = AsText(data, size);
  dictionary.LoadFromText(text);
  dictionary.CheckWord(std::string(text.substr(0, text.find('\n'))));
  return 0;
}
