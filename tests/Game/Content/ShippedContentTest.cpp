/*
 * Reads the word lists, level packs and pixel font as the game itself would and checks that they
 * make fair, playable puzzles. The font and dictionary are loaded once for the suite and shared by
 * the tests, while pack text is loaded again wherever a test needs it. Some checks split the raw
 * text into lines, others go through LevelLoader, and the level test compares the two views. Level
 * numbers start at 1 but line and solution indexes at 0, so level n is found at n - 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Io/Resources.h"
#include "Scripts/Game/Dictionary/Dictionary.h"
#include "Scripts/Game/Level/LevelLoader.h"
#include "Scripts/Game/Level/LevelPackData.h"
#include "Scripts/Game/Level/LevelPackMethods.h"
#include "Scripts/Game/PixelFont/PixelFont.h"

// Checks over the files the game ships: a fault here is a broken puzzle for
// the player, and the readers deliberately do not recover from them.
namespace Game {
namespace {

using Level::LevelPackId;
using Level::LevelPackMethods;
using Level::RevealMode;

// Keeps empty pieces: "A\nB" gives two lines, "A\n" gives "A" and "", and an empty text gives one
// empty line. A newline at the end of a list therefore shows up as an extra line, which the length
// and count checks below reject.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

// An empty word passes, as all_of holds for an empty range, so callers check the length first.
bool IsUpperAscii(const std::string& word) {
  return std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// gtest calls the two static functions once around the whole suite, not around each test. The
// tests must leave the shared font and dictionary unchanged, or their order would matter.
class ShippedContent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    font = new PixelFont::PixelFont();
    font->Load();
    dictionary = new Dictionary::Dictionary();
    dictionary->Load();
  }
  static void TearDownTestSuite() {
    delete font;
    delete dictionary;
    font = nullptr;
    dictionary = nullptr;
  }

  // Loads the pack text once and decodes each level from it. The result is in level order, with
  // level 1 at index 0.
  static std::vector<std::string> Solutions(LevelPackId pack) {
    const std::string text = Level::LevelLoader::LoadAsset(pack);
    std::vector<std::string> solutions;
    for (int level = 1; level <= LevelPackMethods::GetLevels(pack); ++level) {
      solutions.push_back(Level::LevelLoader::Decode(pack, text, level).Solution);
    }
    return solutions;
  }

  static PixelFont::PixelFont* font;
  static Dictionary::Dictionary* dictionary;
};

PixelFont::PixelFont* ShippedContent::font = nullptr;
Dictionary::Dictionary* ShippedContent::dictionary = nullptr;

TEST_F(ShippedContent, FontHasEveryLetterInsideTheGrid) {
  EXPECT_EQ(font->GlyphCount(), 26u);
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    SCOPED_TRACE(letter);
    const auto& pixels = font->GetPixelsPositions(std::string(1, letter));
    EXPECT_FALSE(pixels.empty());
    // The set finds pixels listed twice: insert reports false in second when the position is
    // already there.
    std::set<std::pair<int32_t, int32_t>> seen;
    for (const auto& pixel : pixels) {
      EXPECT_TRUE(pixel.x >= 0 && pixel.x < 5 && pixel.y >= 0 && pixel.y < 7) << pixel.x << "," << pixel.y;
      EXPECT_TRUE(seen.insert({pixel.x, pixel.y}).second) << "twice: " << pixel.x << "," << pixel.y;
    }
  }
  // The raw file is checked as well, since a carriage return or a final newline need not show in
  // the parsed glyphs.
  const std::string text = Platform::Io::Resources::LoadText("PixelFont\\pixelfont");
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_NE(text.back(), '\n');
}

// A guess is judged pixel by pixel, so letters that look alike would make a
// puzzle unfair.
TEST_F(ShippedContent, GlyphsDifferInSeveralPixels) {
  const auto pixelSet = [](const std::string& letter) {
    std::set<std::pair<int32_t, int32_t>> set;
    for (const auto& p : font->GetPixelsPositions(letter)) set.insert({p.x, p.y});
    return set;
  };
  for (char a = 'A'; a <= 'Z'; ++a) {
    // Starting after a compares each pair once and no letter with itself: 26 * 25 / 2 = 325 pairs.
    // For 'Z' the inner loop does not run.
    for (char b = a + 1; b <= 'Z'; ++b) {
      const auto first = pixelSet(std::string(1, a));
      const auto second = pixelSet(std::string(1, b));
      std::vector<std::pair<int32_t, int32_t>> difference;
      // Leaves the pixels found in exactly one of the two glyphs; the algorithm needs sorted
      // input, which std::set provides. A letter with two pixels the other lacks, and lacking one
      // of the other's, differs by 3 and just passes.
      std::set_symmetric_difference(first.begin(), first.end(), second.begin(), second.end(),
                                    std::back_inserter(difference));
      EXPECT_GE(difference.size(), 3u) << a << " and " << b;
    }
  }
}

TEST_F(ShippedContent, DictionariesHoldUpperCaseWordsOfTheirLength) {
  // Every real word a player tries should be accepted, so the lists are
  // large: SCOWL up to size 80.
  const std::pair<size_t, size_t> kLists[] = {{5, 11000}, {6, 19000}};
  for (const auto& [length, atLeast] : kLists) {
    SCOPED_TRACE(length);
    const std::string text =
        Platform::Io::Resources::LoadText("Dictionary\\Dictionary" + std::to_string(length));
    const auto words = Lines(text);
    EXPECT_GT(words.size(), atLeast);
    for (const auto& word : words) {
      // ASSERT ends the test at the first bad word, so a damaged list gives one message instead of
      // thousands.
      ASSERT_EQ(word.size(), length) << "\"" << word << "\"";
      ASSERT_TRUE(IsUpperAscii(word)) << word;
    }
    // A set drops duplicates, so equal sizes mean that no word is listed twice.
    EXPECT_EQ(std::set<std::string>(words.begin(), words.end()).size(), words.size());
  }
}

TEST_F(ShippedContent, EveryLevelIsAPlayableWord) {
  for (const auto& [pack, data] : Level::LevelPackData::GetAll()) {
    SCOPED_TRACE(data.FileName);
    const std::string text = Level::LevelLoader::LoadAsset(pack);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    const auto lines = Lines(text);
    // Ties the level count in the pack data to the file, one line per level.
    EXPECT_EQ(lines.size(), static_cast<size_t>(data.Levels));

    std::set<std::string> seen;
    for (int level = 1; level <= data.Levels; ++level) {
      SCOPED_TRACE(level);
      const auto decoded = Level::LevelLoader::Decode(pack, text, level);
      const std::string& solution = decoded.Solution;
      // Compares the decoded solution with the letters as written in the file, so a change of case
      // made while decoding would show here. Only the start of the line is compared, because lines
      // of packs with another reveal mode go on after the word.
      EXPECT_EQ(lines[level - 1].substr(0, solution.size()), solution) << "not upper case";
      ASSERT_EQ(solution.size(), static_cast<size_t>(data.Letters)) << solution;
      ASSERT_TRUE(IsUpperAscii(solution)) << solution;
      EXPECT_TRUE(dictionary->CheckWord(solution)) << solution;
      for (const char letter : solution) {
        EXPECT_NO_THROW(font->GetPixelsPositions(std::string(1, letter))) << letter;
      }
      EXPECT_TRUE(seen.insert(solution).second) << "repeated: " << solution;
      if (data.RevealMode == RevealMode::Normal) {
        // In a normal pack the line is the word and nothing else.
        EXPECT_EQ(lines[level - 1], solution);
      } else {
        const auto& directions = decoded.RevealDirections;
        EXPECT_EQ(directions.size(), solution.size());
        // One direction for each letter, and at least two different ones within the word.
        EXPECT_GE(std::set<Level::RevealDirection>(directions.begin(), directions.end()).size(), 2u);
      }
    }
  }
}

TEST_F(ShippedContent, NumberedPacksNeverRepeatAWord) {
  std::map<std::string, LevelPackId> owner;
  for (const LevelPackId pack :
       {LevelPackId::Practice, LevelPackId::Normal1, LevelPackId::Normal2, LevelPackId::Normal3,
        LevelPackId::Hard1, LevelPackId::Hard2, LevelPackId::Hard3}) {
    for (const auto& word : Solutions(pack)) {
      // emplace keeps the first entry, so on a repeat it->second names the pack that had the word
      // before. A word repeated within one pack fails here too.
      const auto [it, inserted] = owner.emplace(word, pack);
      EXPECT_TRUE(inserted) << word << " in " << Level::ToString(pack) << " and "
                            << Level::ToString(it->second);
    }
  }
}

// A player of all three daily packs of one length should not meet the same
// word on the same day.
TEST_F(ShippedContent, DailyPacksOfOneLengthDifferDayByDay) {
  const std::vector<std::vector<LevelPackId>> groups = {
      {LevelPackId::Daily5, LevelPackId::Daily5Plus, LevelPackId::Daily5Pro},
      {LevelPackId::Daily6, LevelPackId::Daily6Plus, LevelPackId::Daily6Pro}};
  for (const auto& group : groups) {
    std::vector<std::vector<std::string>> packs;
    for (const LevelPackId pack : group) packs.push_back(Solutions(pack));
    // The index is the day, 0 for level 1. The other two packs are read at the same index, so they
    // must have at least as many levels as the first.
    for (size_t day = 0; day < packs[0].size(); ++day) {
      EXPECT_NE(packs[0][day], packs[1][day]) << day;
      EXPECT_NE(packs[0][day], packs[2][day]) << day;
      EXPECT_NE(packs[1][day], packs[2][day]) << day;
    }
  }
}

}  // namespace
}  // namespace Game
