#include "Scripts/Game/Results/ResultsSerializer.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "Scripts/Game/Level/LevelPackMethods.h"

namespace Game::Results {
namespace {

using Level::LevelPackMethods;

constexpr char EntrySeparator = ';';
constexpr char FieldSeparator = ',';
constexpr std::string_view TrailingSpace = " \t\r\n\f\v";

char StateLetter(ResultState state) {
  switch (state) {
    case ResultState::Started:
      return 's';
    case ResultState::Finished:
      return 'f';
    case ResultState::Lost:
      return 'l';
  }
  throw std::out_of_range("Unknown result state " + std::to_string(static_cast<int32_t>(state)));
}

ResultState StateFromLetter(std::string_view letter) {
  if (letter == "s") return ResultState::Started;
  if (letter == "f") return ResultState::Finished;
  if (letter == "l") return ResultState::Lost;
  throw std::out_of_range("Unknown result state \"" + std::string(letter) + "\"");
}

// Only what the game writes: an optional minus and decimal digits that fit
// 32 bits, with nothing before or after them.
int32_t ParseInteger(std::string_view field, const char* what) {
  int32_t value = 0;
  const char* end = field.data() + field.size();
  const auto [stop, error] = std::from_chars(field.data(), end, value);
  if (field.empty() || error != std::errc() || stop != end) {
    throw std::invalid_argument(std::string("Invalid ") + what + " \"" + std::string(field) + "\"");
  }
  return value;
}

// Splits at every separator, keeping empty pieces.
template <class Visit>
void ForEachPiece(std::string_view text, char separator, Visit&& visit) {
  for (;;) {
    const size_t at = text.find(separator);
    visit(text.substr(0, at));
    if (at == std::string_view::npos) return;
    text.remove_prefix(at + 1);
  }
}

struct EntryFields {
  std::string_view values[4];
  size_t count = 0;
};

// Fields after the fourth are counted but not kept: they are ignored.
EntryFields SplitFields(std::string_view entry) {
  EntryFields fields;
  ForEachPiece(entry, FieldSeparator, [&fields](std::string_view field) {
    if (fields.count < 4) fields.values[fields.count] = field;
    ++fields.count;
  });
  if (fields.count < 4) {
    throw std::invalid_argument("Result entry \"" + std::string(entry) + "\" has fewer than four fields");
  }
  return fields;
}

}  // namespace

std::string ResultsSerializer::Serialize(std::span<const Result> results) {
  std::string text;
  text.reserve(1024);
  for (const Result& result : results) {
    if (!text.empty()) text += EntrySeparator;
    text += LevelPackMethods::GetId(result.LevelPackId);
    text += FieldSeparator;
    text += std::to_string(result.Level);
    text += FieldSeparator;
    text += StateLetter(result.State);
    text += FieldSeparator;
    text += std::to_string(result.Attempts);
  }
  return text;
}

std::vector<Result> ResultsSerializer::Deserialize(std::string_view text) {
  // An editor ends the line it saves; white space after the last entry is
  // not part of it.
  text = text.substr(0, text.find_last_not_of(TrailingSpace) + 1);
  std::vector<Result> results;
  results.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), EntrySeparator)) + 1);
  // The game writes a pack's entries one after another, so the pack of the
  // entry before is nearly always the one to look up.
  std::string_view lastId;
  Level::LevelPackId lastPack{};
  ForEachPiece(text, EntrySeparator, [&](std::string_view entry) {
    const EntryFields fields = SplitFields(entry);
    const auto pack = [&] {
      if (results.empty() || fields.values[0] != lastId) {
        lastPack = LevelPackMethods::FromId(TranslateOldId(fields.values[0]));
        lastId = fields.values[0];
      }
      return lastPack;
    };
    // Braced initialisation evaluates left to right, so the first bad field
    // is the one reported.
    results.push_back({pack(), ParseInteger(fields.values[1], "level"), StateFromLetter(fields.values[2]),
                       ParseInteger(fields.values[3], "attempts")});
  });
  return results;
}

std::string ResultsSerializer::TranslateOldId(std::string_view id) {
  if (id == "daily") return LevelPackMethods::GetId(Level::LevelPackId::Daily5);
  return std::string(id);
}

}  // namespace Game::Results
