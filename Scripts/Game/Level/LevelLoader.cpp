/*
 * Reads a puzzle out of a pack's level file. Load fetches the text and hands it to Decode, which
 * maps the level number to a line, takes the word before the first '#' and, for Plus and Pro
 * packs, turns the next field into directions. The reveal mode comes from the pack and decides
 * whether that field is read at all. Problems found on the way leave as runtime_error, with no
 * partial puzzle returned.
 */
#include "Scripts/Game/Level/LevelLoader.h"

#include <stdexcept>
#include <vector>

#include "Platform/Io/Resources.h"
#include "Scripts/Game/Level/LevelPackMethods.h"
#include "Scripts/Game/Utils/Text.h"

namespace Game::Level {
namespace {

std::string LevelName(LevelPackId levelPackId, int levelNumber) {
  return "Level " + std::to_string(levelNumber) + " of " + ToString(levelPackId);
}

// Line levelNumber (1-based) of the text, lines separated by line feeds,
// empty lines counting like any other.
std::string_view FindLine(std::string_view text, LevelPackId levelPackId, int levelNumber) {
  // The number here is the content level that Decode looked up, so messages from this function
  // name that one, while Decode's own name the level asked for.
  if (levelNumber < 1) { throw std::runtime_error(LevelName(levelPackId, levelNumber) + " does not exist"); }
  size_t start = 0;
  for (int line = 1; line < levelNumber; ++line) {
    const size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      throw std::runtime_error(LevelName(levelPackId, levelNumber) + " does not exist: the file has " +
                               std::to_string(line) + " lines");
    }
    start = end + 1;
  }
  const size_t end = text.find('\n', start);
  // The last line needs no line feed after it.
  return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

}  // namespace

LevelData LevelLoader::Load(LevelPackId levelPackId, int levelNumber) {
  return Decode(levelPackId, LoadAsset(levelPackId), levelNumber);
}

std::string LevelLoader::LoadAsset(LevelPackId levelPackId) {
  return Platform::Io::Resources::LoadText("Levels\\" + LevelPackMethods::FileName(levelPackId));
}

LevelData LevelLoader::Decode(LevelPackId levelPackId, std::string_view text, int levelNumber) {
  const std::string_view line =
      FindLine(text, levelPackId, LevelPackMethods::GetContentLevel(levelPackId, levelNumber));
  const size_t firstHash = line.find('#');
  // Without a '#' firstHash is npos and substr takes the whole line, which is how a plain "WORD"
  // line is read.
  std::string solution = Game::Utils::ToUpper(line.substr(0, firstHash));
  const RevealMode revealMode = LevelPackMethods::GetRevealMode(levelPackId);

  std::vector<RevealDirection> directions;
  if (revealMode == RevealMode::Plus || revealMode == RevealMode::Pro) {
    if (firstHash == std::string_view::npos) {
      throw std::runtime_error(LevelName(levelPackId, levelNumber) + " has no reveal directions");
    }
    const std::string_view rest = line.substr(firstHash + 1);
    // For "CRANE#tblrt#more" rest is "tblrt#more" and field is "tblrt"; anything after a second
    // '#' is ignored.
    const std::string_view field = rest.substr(0, rest.find('#'));
    directions.reserve(field.size());
    for (const char direction : field) directions.push_back(TranslateDirection(direction));
    // A short list would leave columns of the board without a direction.
    if (directions.size() < solution.size()) {
      throw std::runtime_error(LevelName(levelPackId, levelNumber) + " has " +
                               std::to_string(directions.size()) + " reveal directions for " +
                               std::to_string(solution.size()) + " letters");
    }
  }
  return LevelData(levelPackId, std::move(solution), revealMode, std::move(directions));
}

// Only these four lower-case letters are known; 'T' throws like any other character.
RevealDirection LevelLoader::TranslateDirection(char direction) {
  switch (direction) {
    case 't':
      return RevealDirection::Top;
    case 'b':
      return RevealDirection::Bottom;
    case 'l':
      return RevealDirection::Left;
    case 'r':
      return RevealDirection::Right;
    default:
      throw std::runtime_error(std::string("Unknown direction ") + direction);
  }
}

}  // namespace Game::Level
