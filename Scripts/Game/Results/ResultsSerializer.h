#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/Game/Results/Result.h"

namespace Game::Results {

// The results file: one line of entries "pack-id,level,state,attempts"
// joined by ";", for example "daily5,17,f,3;daily5,18,l,5". Files written by
// every earlier version must keep loading, so the format never changes.
class ResultsSerializer {
 public:
  ResultsSerializer() = delete;

  // Throws std::out_of_range for a state without a letter and
  // std::runtime_error for a pack without a catalogue row.
  static std::string Serialize(std::span<const Result> results);

  // The results in file order. The text is taken whole or not at all: any
  // malformed entry throws (std::invalid_argument for a missing field or a
  // bad number, std::out_of_range for a bad state letter, std::runtime_error
  // for an unknown pack). White space after the last entry is ignored. An
  // empty text is one empty entry and so malformed.
  static std::vector<Result> Deserialize(std::string_view text);

 private:
  // Early versions had a single daily pack, written as "daily".
  static std::string TranslateOldId(std::string_view id);
};

}  // namespace Game::Results
