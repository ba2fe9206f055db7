/*
 * Checks the text form of level results in both directions, with no file involved. Entries are
 * joined by ';' and hold a pack id, a level, one of the letters f, l or s, and the attempts, split
 * by ','. Both directions keep the order, and reading passes on two entries for the same level as
 * they stand, so merging them is up to the caller. Reading is strict: one bad entry makes the
 * whole text throw.
 */
#include "Scripts/Game/Results/ResultsSerializer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Scripts/Game/Level/LevelPackData.h"

namespace Game::Results {
namespace {

using Level::LevelPackId;
using S = ResultState;

TEST(ResultsSerializer, WritesOneLineOfEntriesInGivenOrder) {
  const std::vector<Result> results = {
      {LevelPackId::Daily5, 17, S::Finished, 3},
      {LevelPackId::Daily5, 18, S::Lost, 5},
      {LevelPackId::Daily6Plus, 1400, S::Started, 0},
      {LevelPackId::Practice, 2, S::Finished, 1},
  };
  EXPECT_EQ(ResultsSerializer::Serialize(results),
            "daily5,17,f,3;daily5,18,l,5;daily6-plus,1400,s,0;practice,2,f,1");
  EXPECT_EQ(ResultsSerializer::Serialize({}), "");
}

TEST(ResultsSerializer, EveryPackRoundTripsUnderItsId) {
  std::vector<Result> results;
  std::string expected;
  // The expected text is built from the pack table, so a new pack is covered without a change
  // here. Two packs sharing an id would pass the comparison of texts but fail on reading back, as
  // one id can lead to only one pack.
  for (const auto& [pack, row] : Level::LevelPackData::GetAll()) {
    results.push_back({pack, 7, S::Lost, 4});
    expected += (expected.empty() ? "" : ";") + row.Id + ",7,l,4";
  }
  const std::string text = ResultsSerializer::Serialize(results);
  EXPECT_EQ(text, expected);
  EXPECT_EQ(ResultsSerializer::Deserialize(text), results);
}

TEST(ResultsSerializer, ReadsEntriesInFileOrder) {
  struct Case {
    const char* text;
    std::vector<Result> expected;
  };
  // Numbers may have leading zeros and use the full 32-bit range, and no check ties the attempts
  // to what a game allows. The smallest value is written as a difference because 2147483648 by
  // itself does not fit a 32-bit int.
  const Case cases[] = {
      {"daily5,17,f,3;daily5,18,l,5",
       {{LevelPackId::Daily5, 17, S::Finished, 3}, {LevelPackId::Daily5, 18, S::Lost, 5}}},
      // The single daily pack of early versions is today's five-letter pack.
      {"daily,5,f,2", {{LevelPackId::Daily5, 5, S::Finished, 2}}},
      {"hard1,7,l,4;hard1,7,f,2",
       {{LevelPackId::Hard1, 7, S::Lost, 4}, {LevelPackId::Hard1, 7, S::Finished, 2}}},
      {"normal3,9,s,0", {{LevelPackId::Normal3, 9, S::Started, 0}}},
      // A later version may add fields; this one reads its four.
      {"daily5-pro,3,f,4,extra,more", {{LevelPackId::Daily5Pro, 3, S::Finished, 4}}},
      // Daily numbers below 1 can be recorded when the clock was set back.
      {"daily6,-2,l,4;daily6,0,f,1",
       {{LevelPackId::Daily6, -2, S::Lost, 4}, {LevelPackId::Daily6, 0, S::Finished, 1}}},
      {"normal1,007,f,05", {{LevelPackId::Normal1, 7, S::Finished, 5}}},
      {"practice,2147483647,f,-2147483648",
       {{LevelPackId::Practice, 2147483647, S::Finished, -2147483647 - 1}}},
      // As an editor saves the line: white space after the last entry.
      {"normal1,3,f,4\n", {{LevelPackId::Normal1, 3, S::Finished, 4}}},
      {"daily5,17,f,3;daily5,18,l,5\r\n",
       {{LevelPackId::Daily5, 17, S::Finished, 3}, {LevelPackId::Daily5, 18, S::Lost, 5}}},
      {"hard2,1,l,4 \t\n\n", {{LevelPackId::Hard2, 1, S::Lost, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ResultsSerializer::Deserialize(c.text), c.expected);
  }
}

TEST(ResultsSerializer, OldDailyIdIsWrittenBackAsDaily5) {
  // Both ids lead to the same pack and writing uses the pack's present id, so the old one is gone
  // after the first read and write.
  EXPECT_EQ(ResultsSerializer::Serialize(ResultsSerializer::Deserialize("daily,5,f,2")), "daily5,5,f,2");
}

TEST(ResultsSerializer, AnyMalformedEntryRejectsTheWholeText) {
  // A ';' may stand only between entries, so one at either end is an error. White space is
  // accepted behind the last entry alone, not before the first, between two or after a closing
  // ';'. Ids and state letters must match in case. Of the numbers, 2147483648 is one past the
  // largest that fits, and a plus sign is refused although a minus sign is not.
  const char* const texts[] = {
      "",
      ";",
      "normal1,3,f,4;",
      ";normal1,3,f,4",
      "normal1,3,f,4;;normal1,4,f,4",
      "normal1,3,f",
      "normal1",
      "normal1,3,x,4",
      "normal1,3,F,4",
      "normal1,3,,4",
      "normal1,3,fl,4",
      "normal1,3,finished,4",
      "normal1,3,1,4",
      "weekly,1,f,3",
      "Normal1,1,f,3",
      "daily5plus,1,f,3",
      "Daily5-Plus,1,f,3",
      ",1,f,3",
      "normal1,,f,4",
      "normal1,x,f,4",
      "normal1,3.0,f,4",
      "normal1, 3,f,4",
      "normal1,+3,f,4",
      "normal1,3,f,",
      "normal1,3,f,4x",
      "normal1,3,f,2147483648",
      "\n",
      " \r\n",
      "normal1,3,f,4;\n",
      "normal1,3,f,4\nnormal1,4,f,4",
      "normal1,3,f,4\n;normal1,4,f,4",
      " normal1,3,f,4",
      "daily5,17,f,3;daily5,18,l,5;daily5,19,q,5",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    // Any type of exception will do here. The type for an unknown state letter is pinned down in
    // the next test.
    EXPECT_ANY_THROW(ResultsSerializer::Deserialize(text));
  }
}

TEST(ResultsSerializer, StateIsOneOfThreeLettersBothWays) {
  // The cast gives a value that none of the three states has. Writing it must throw, since a
  // made-up letter in the file would make the next read reject every entry.
  const std::vector<Result> results = {{LevelPackId::Normal1, 1, static_cast<ResultState>(3), 2}};
  EXPECT_THROW(ResultsSerializer::Serialize(results), std::out_of_range);
  EXPECT_THROW(ResultsSerializer::Deserialize("normal1,3,x,4"), std::out_of_range);
}

}  // namespace
}  // namespace Game::Results
