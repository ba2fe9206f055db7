/*
 * Checks how one level is cut out of a pack's text: the number picks a line, the part before the
 * first # is the word, put into capitals, and in Plus and Pro packs the next part holds the reveal
 * directions. Decode gets its text inline, while Load reads the shipped packs. Failures are
 * compared by their whole message, so rewording one in the loader means changing it here.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Scripts/Game/Level/LevelLoader.h"
#include "Scripts/Game/Level/LevelPackMethods.h"

namespace Game::Level {
namespace {

using D = RevealDirection;

// Returns the message of the failure, or an empty string when Decode succeeds, so a line accepted
// by mistake fails the comparison too. Exceptions of other types pass through and fail the test.
std::string ErrorOf(LevelPackId pack, const std::string& text, int level) {
  try {
    LevelLoader::Decode(pack, text, level);
  } catch (const std::runtime_error& error) { return error.what(); }
  return "";
}

TEST(LevelLoader, TranslatesTheFourDirectionLetters) {
  EXPECT_EQ(LevelLoader::TranslateDirection('t'), D::Top);
  EXPECT_EQ(LevelLoader::TranslateDirection('b'), D::Bottom);
  EXPECT_EQ(LevelLoader::TranslateDirection('l'), D::Left);
  EXPECT_EQ(LevelLoader::TranslateDirection('r'), D::Right);
  for (const char bad : {'T', 'x', ' ', '\r', '#'}) {
    try {
      LevelLoader::TranslateDirection(bad);
      ADD_FAILURE() << "accepted " << bad;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), std::string("Unknown direction ") + bad);
    }
  }
}

TEST(LevelLoader, DecodesTheRequestedLine) {
  // The empty third line still counts as a level and gives an empty word without an error, which
  // makes CRANE level 4.
  const std::string text = "apple\nBrick#junk\n\nCRANE";
  struct Case {
    int level;
    const char* solution;
  } cases[] = {{1, "APPLE"}, {2, "BRICK"}, {3, ""}, {4, "CRANE"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    const LevelData data = LevelLoader::Decode(LevelPackId::Normal2, text, c.level);
    EXPECT_EQ(data.LevelPackId, LevelPackId::Normal2);
    EXPECT_EQ(data.Solution, c.solution);
    EXPECT_EQ(data.RevealMode, RevealMode::Normal);
    EXPECT_TRUE(data.RevealDirections.empty());
  }
}

TEST(LevelLoader, NormalPacksIgnoreEverythingAfterTheSolution) {
  // The tail holds characters that are no directions; a pack in Normal mode must not even look at
  // them.
  const LevelData data = LevelLoader::Decode(LevelPackId::Hard1, "plant#TXQ?#r", 1);
  EXPECT_EQ(data.Solution, "PLANT");
  EXPECT_TRUE(data.RevealDirections.empty());
}

TEST(LevelLoader, PlusAndProPacksReadOneDirectionPerColumn) {
  const LevelData plus = LevelLoader::Decode(LevelPackId::Daily5Plus, "x\nstone#tblrt#extra", 2);
  EXPECT_EQ(plus.Solution, "STONE");
  EXPECT_EQ(plus.RevealMode, RevealMode::Plus);
  EXPECT_EQ(plus.RevealDirections, (std::vector<D>{D::Top, D::Bottom, D::Left, D::Right, D::Top}));

  // Letters beyond the word are read (and must be valid) too.
  const LevelData pro = LevelLoader::Decode(LevelPackId::Daily6Pro, "BRIDGE#rrllbbt", 1);
  EXPECT_EQ(pro.RevealMode, RevealMode::Pro);
  // Seven letters for the six of BRIDGE: the extra one is kept, so the list may be longer than the
  // word but never shorter.
  EXPECT_EQ(pro.RevealDirections.size(), 7u);
  EXPECT_EQ(pro.RevealDirections.back(), D::Top);
}

TEST(LevelLoader, BrokenLinesFailWithAClearMessage) {
  EXPECT_EQ(ErrorOf(LevelPackId::Daily5Pro, "STONE#tbTlr", 1), "Unknown direction T");
  // Lines end at the newline alone, so the carriage return of a Windows line end stays in the last
  // field and is read as a sixth direction.
  EXPECT_EQ(ErrorOf(LevelPackId::Daily5Plus, "STONE#tblrt\r", 1), "Unknown direction \r");
  EXPECT_EQ(ErrorOf(LevelPackId::Daily5Plus, "STONE", 1), "Level 1 of Daily5Plus has no reveal directions");
  EXPECT_EQ(ErrorOf(LevelPackId::Daily6Pro, "BRIDGE#tblrt", 1),
            "Level 1 of Daily6Pro has 5 reveal directions for 6 letters");
  // A # with nothing after it is a field with 0 directions, unlike the line above without any #,
  // which has its own message.
  EXPECT_EQ(ErrorOf(LevelPackId::Daily5Plus, "STONE#", 1),
            "Level 1 of Daily5Plus has 0 reveal directions for 5 letters");
}

TEST(LevelLoader, LevelNumbersOutsideTheFileFail) {
  const std::string text = "APPLE\nBRICK";
  EXPECT_EQ(ErrorOf(LevelPackId::Normal1, text, 0), "Level 0 of Normal1 does not exist");
  EXPECT_EQ(ErrorOf(LevelPackId::Normal1, text, -3), "Level -3 of Normal1 does not exist");
  EXPECT_EQ(ErrorOf(LevelPackId::Normal1, text, 3),
            "Level 3 of Normal1 does not exist: the file has 2 lines");
  // An empty text counts as one empty line, hence 1 in the message.
  EXPECT_EQ(ErrorOf(LevelPackId::Normal1, "", 2), "Level 2 of Normal1 does not exist: the file has 1 lines");
}

TEST(LevelLoader, DailyLevelsPastTheFileStartItOver) {
  const std::string text = "APPLE\nBRICK\nCRANE";
  struct Case {
    LevelPackId pack;
    int level;
    int line;
  };
  // Against the catalogue's 1400 daily levels; the file's own length is not
  // what counts.
  const Case cases[] = {{LevelPackId::Daily5, 1, 1},          {LevelPackId::Daily5, 1400, 1400},
                        {LevelPackId::Daily5, 1401, 1},       {LevelPackId::Daily5, 2802, 2},
                        {LevelPackId::Daily6Pro, 4200, 1400}, {LevelPackId::Normal1, 51, 51},
                        {LevelPackId::Daily5, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(LevelPackMethods::GetContentLevel(c.pack, c.level), c.line);
  }
  EXPECT_EQ(LevelLoader::Decode(LevelPackId::Daily5, text, 1402).Solution, "BRICK");
  EXPECT_EQ(LevelLoader::Load(LevelPackId::Daily5Plus, 1400 + 7).Solution,
            LevelLoader::Load(LevelPackId::Daily5Plus, 7).Solution);
  EXPECT_EQ(ErrorOf(LevelPackId::Daily5, text, 0), "Level 0 of Daily5 does not exist");
}

TEST(LevelLoader, LoadsFromTheShippedFile) {
  const LevelData first = LevelLoader::Load(LevelPackId::Daily6Plus, 1);
  EXPECT_EQ(first.Solution.size(), 6u);
  EXPECT_GE(first.RevealDirections.size(), 6u);
  EXPECT_EQ(LevelLoader::Load(LevelPackId::Practice, 5).Solution.size(), 5u);
  // Practice has 5 levels and is no daily pack, so level 6 is an error and does not start over.
  EXPECT_THROW(LevelLoader::Load(LevelPackId::Practice, 6), std::runtime_error);
}

}  // namespace
}  // namespace Game::Level
