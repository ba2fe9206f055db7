/*
 * Reads the pixel font and then the level files line by line and returns the first fault found, so
 * a fault in the font hides those in the packs. ForEachLine cuts and counts the lines, the checks
 * say what is wrong, and At puts the file and line in front. An empty optional means "no fault"
 * throughout and lets the walk go on.
 */
#include "Scenes/ContentCheck.h"

#include <set>
#include <stdexcept>
#include <string_view>

#include "Platform/Io/Resources.h"
#include "Scripts/Game/Level/LevelPackData.h"
#include "Scripts/Game/Level/LevelPackMethods.h"
#include "Scripts/Game/PixelFont/PixelFont.h"

namespace Scenes {
namespace {

using Game::Level::LevelPackMethods;
using Game::Level::RevealMode;

// Calls visit(lineNumber, line) for each line, stopping at the first fault
// it returns.
template <class Visit>
std::optional<std::string> ForEachLine(std::string_view text, int maxLines, Visit&& visit) {
  size_t start = 0;
  for (int number = 1; number <= maxLines; ++number) {
    const size_t end = text.find('\n', start);
    if (auto fault = visit(number, text.substr(start, end == std::string_view::npos ? end : end - start))) {
      return fault;
    }
    // Tested after the visit, so the last line counts without a newline at its end. Text that does
    // end in one yields a further, empty line: "A\nB\n" gives A, B and an empty third line if
    // maxLines allows it.
    if (end == std::string_view::npos) return std::nullopt;
    start = end + 1;
  }
  return std::nullopt;
}

std::string At(std::string_view name, int line, const std::string& what) {
  return Platform::Io::Resources::Locate(name).string() + ":" + std::to_string(line) + ": " + what;
}

std::optional<std::string> CheckFont() {
  const char* name = Game::PixelFont::PixelFont::ResourceName;
  const std::string text = Platform::Io::Resources::LoadText(name);
  std::set<std::string> letters;
  auto fault =
      ForEachLine(text, INT32_MAX, [&](int number, std::string_view line) -> std::optional<std::string> {
        // The parser reports a bad line by throwing; the message is turned into a returned fault
        // here because the line number is known just at this point.
        try {
          letters.insert(Game::PixelFont::PixelFont::ParseLine(line).letter);
        } catch (const std::runtime_error& e) { return At(name, number, e.what()); }
        return std::nullopt;
      });
  if (fault) return fault;
  // Can be tested only once the whole font is read. Lower-case letters don't stand in for missing
  // capitals, and glyphs for other characters are no fault.
  for (char c = 'A'; c <= 'Z'; ++c) {
    if (!letters.contains(std::string(1, c))) {
      return Platform::Io::Resources::Locate(name).string() + ": no glyph for the letter " + c;
    }
  }
  return std::nullopt;
}

// Only what the board can show and the keyboard can type: a word of the
// pack's length in letters A to Z, with a direction for every column where
// the pack reveals by direction.
std::optional<std::string> CheckLevelLine(std::string_view line, Game::Level::LevelPackId pack) {
  const int letters = LevelPackMethods::GetLetters(pack);
  // In a pack of five-letter words, "APPLE#tblrt" splits into the word APPLE and the directions
  // tblrt. Without a '#' the whole line is the word, and whatever follows a second '#' is not
  // checked.
  const size_t hash = line.find('#');
  const std::string_view word = line.substr(0, hash);
  if (static_cast<int>(word.size()) != letters) {
    return "the word has " + std::to_string(word.size()) + " letters, the pack's words have " +
           std::to_string(letters);
  }
  for (const char c : word) {
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return "the word must be letters A to Z";
  }
  const RevealMode mode = LevelPackMethods::GetRevealMode(pack);
  // The other modes need no directions, so for them the rest of the line is not looked at.
  if (mode != RevealMode::Plus && mode != RevealMode::Pro) return std::nullopt;
  if (hash == std::string_view::npos) return "no reveal directions after '#'";
  const std::string_view rest = line.substr(hash + 1);
  const std::string_view directions = rest.substr(0, rest.find('#'));
  for (const char c : directions) {
    if (std::string_view("tblr").find(c) == std::string_view::npos) {
      return std::string("unknown reveal direction '") + c + "' (t, b, l or r)";
    }
  }
  // Surplus directions pass: for six letters, seven are accepted and five are a fault.
  if (static_cast<int>(directions.size()) < letters) {
    return std::to_string(directions.size()) + " reveal directions for " + std::to_string(letters) +
           " letters";
  }
  return std::nullopt;
}

std::optional<std::string> CheckLevels() {
  for (const auto& entry : Game::Level::LevelPackData::GetAll()) {
    // Named copies: clang before 16 cannot capture a structured binding.
    const Game::Level::LevelPackId pack = entry.first;
    const auto& data = entry.second;
    const std::string name = "Levels\\" + data.FileName;
    const std::string text = Platform::Io::Resources::LoadText(name);
    int lines = 0;
    // The pack's level count is the limit, so lines beyond it are not checked.
    auto fault =
        ForEachLine(text, data.Levels, [&](int number, std::string_view line) -> std::optional<std::string> {
          lines = number;
          if (auto what = CheckLevelLine(line, pack)) return At(name, number, *what);
          return std::nullopt;
        });
    if (fault) return fault;
    if (lines < data.Levels) {
      return At(name, lines + 1, "missing: the pack has " + std::to_string(data.Levels) + " levels");
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FindContentFault() {
  if (auto fault = CheckFont()) return fault;
  return CheckLevels();
}

}  // namespace Scenes
