/*
 * Keeps a second, hand-written table of the level packs and compares the game's catalogue with it
 * field by field, then runs the LevelPackMethods accessors over the same rows. Changing a pack
 * therefore means changing it here as well. The other tests fix the edges: numbers outside the
 * enumeration throw, ids match exactly, and lookups lead to one shared row.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Scripts/Game/Level/LevelPackData.h"
#include "Scripts/Game/Level/LevelPackMethods.h"

namespace Game::Level {
namespace {

// What one pack should look like. id and fileName are separate spellings, as in daily5-plus and
// Daily5-Plus, and neither can stand in for the other. attemptsLabel is compared only through its
// accessor, in AccessorsReadTheRow.
struct Row {
  LevelPackId pack;
  LevelPackType type;
  const char* label;
  const char* id;
  const char* fileName;
  RevealMode mode;
  int32_t letters;
  int32_t attempts;
  int32_t levels;
  const char* attemptsLabel;
};

// Built at the first call and shared by the tests that use it. The rows must stand in the order of
// the enumeration, because the catalogue test pairs them by position.
const std::vector<Row>& ExpectedRows() {
  using T = LevelPackType;
  using M = RevealMode;
  using P = LevelPackId;
  static const std::vector<Row> rows = {
      {P::Practice, T::Practice, "Practice", "practice", "Practice", M::Normal, 5, 5, 5, "5 Tries"},
      {P::Normal1, T::Levels, "Normal 1", "normal1", "Normal1", M::Normal, 5, 5, 50, "5 Tries"},
      {P::Normal2, T::Levels, "Normal 2", "normal2", "Normal2", M::Normal, 5, 5, 50, "5 Tries"},
      {P::Normal3, T::Levels, "Normal 3", "normal3", "Normal3", M::Normal, 5, 5, 50, "5 Tries"},
      {P::Hard1, T::Levels, "Hard 1", "hard1", "Hard1", M::Normal, 5, 4, 50, "4 Tries"},
      {P::Hard2, T::Levels, "Hard 2", "hard2", "Hard2", M::Normal, 5, 4, 50, "4 Tries"},
      {P::Hard3, T::Levels, "Hard 3", "hard3", "Hard3", M::Normal, 5, 4, 50, "4 Tries"},
      {P::Daily5, T::Daily, "5 Letters", "daily5", "Daily5", M::Normal, 5, 5, 1400, "5 Tries"},
      {P::Daily5Plus, T::Daily, "5 Letters Plus", "daily5-plus", "Daily5-Plus", M::Plus, 5, 5, 1400,
       "5 Tries"},
      {P::Daily5Pro, T::Daily, "5 Letters Pro", "daily5-pro", "Daily5-Pro", M::Pro, 5, 4, 1400, "4 Tries"},
      {P::Daily6, T::Daily, "6 Letters", "daily6", "Daily6", M::Normal, 6, 5, 1400, "5 Tries"},
      {P::Daily6Plus, T::Daily, "6 Letters Plus", "daily6-plus", "Daily6-Plus", M::Plus, 6, 5, 1400,
       "5 Tries"},
      {P::Daily6Pro, T::Daily, "6 Letters Pro", "daily6-pro", "Daily6-Pro", M::Pro, 6, 4, 1400, "4 Tries"},
  };
  return rows;
}

TEST(LevelPackData, CatalogueMatchesTableInAscendingOrder) {
  const auto& all = LevelPackData::GetAll();
  const auto& rows = ExpectedRows();
  // Stops the test on a difference, because the loop below indexes rows by position and a longer
  // catalogue would read past their end.
  ASSERT_EQ(all.size(), rows.size());
  size_t index = 0;
  for (const auto& [pack, data] : all) {
    const Row& row = rows[index];
    SCOPED_TRACE(row.id);
    // The value of a pack has to equal its position, from Practice at 0 to Daily6Pro at 12,
    // without gaps. A pack put in the middle renumbers those after it and needs its row at the
    // same place.
    EXPECT_EQ(static_cast<int32_t>(pack), static_cast<int32_t>(index));
    EXPECT_EQ(pack, row.pack);
    EXPECT_EQ(data.Type, row.type);
    EXPECT_EQ(data.Label, row.label);
    EXPECT_EQ(data.Id, row.id);
    EXPECT_EQ(data.FileName, row.fileName);
    EXPECT_EQ(data.RevealMode, row.mode);
    EXPECT_EQ(data.Letters, row.letters);
    EXPECT_EQ(data.Attempts, row.attempts);
    EXPECT_EQ(data.Levels, row.levels);
    ++index;
  }
}

TEST(LevelPackData, RowsAreSharedNotCopied) {
  const LevelPackData& first = LevelPackData::GetData(LevelPackId::Hard2);
  const LevelPackData& second = LevelPackData::GetData(LevelPackId::Hard2);
  // Addresses are compared, not contents, so two equal copies would fail.
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(&first, &LevelPackData::GetAll().at(LevelPackId::Hard2));
}

TEST(LevelPackData, UnknownValueNamesItsNumber) {
  // 13 is the first number after Daily6Pro and -1 the last before Practice. The message gives the
  // bare number, as there is no enumerator to name.
  for (const int32_t value : {13, -1, 1000}) {
    try {
      LevelPackData::GetData(static_cast<LevelPackId>(value));
      ADD_FAILURE() << "no error for " << value;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), std::to_string(value) + " Not implemented");
    }
  }
  EXPECT_THROW(LevelPackMethods::GetLabel(static_cast<LevelPackId>(13)), std::runtime_error);
}

TEST(LevelPackData, ToStringGivesEnumerationNames) {
  EXPECT_EQ(ToString(LevelPackId::Practice), "Practice");
  // This is the enumerator's spelling, without the hyphen that both the id and the file name have.
  EXPECT_EQ(ToString(LevelPackId::Daily5Plus), "Daily5Plus");
  EXPECT_EQ(ToString(LevelPackId::Daily6Pro), "Daily6Pro");
}

TEST(LevelPackMethods, AccessorsReadTheRow) {
  for (const Row& row : ExpectedRows()) {
    SCOPED_TRACE(row.id);
    // GetMode gives the pack's type, such as Daily; the reveal mode comes from GetRevealMode.
    EXPECT_EQ(LevelPackMethods::GetMode(row.pack), row.type);
    EXPECT_EQ(LevelPackMethods::GetLabel(row.pack), row.label);
    EXPECT_EQ(LevelPackMethods::GetAttemptsLabel(row.pack), row.attemptsLabel);
    EXPECT_EQ(LevelPackMethods::FileName(row.pack), row.fileName);
    EXPECT_EQ(LevelPackMethods::GetRevealMode(row.pack), row.mode);
    EXPECT_EQ(LevelPackMethods::GetAttempts(row.pack), row.attempts);
    EXPECT_EQ(LevelPackMethods::GetLetters(row.pack), row.letters);
    EXPECT_EQ(LevelPackMethods::GetLevels(row.pack), row.levels);
    EXPECT_EQ(LevelPackMethods::GetId(row.pack), row.id);
    EXPECT_EQ(LevelPackMethods::IsPractice(row.pack), row.type == LevelPackType::Practice);
    EXPECT_EQ(LevelPackMethods::IsLevels(row.pack), row.type == LevelPackType::Levels);
    EXPECT_EQ(LevelPackMethods::IsDaily(row.pack), row.type == LevelPackType::Daily);
    // The three bools add up as integers, so a sum of 1 means that exactly one kind holds for the
    // pack.
    EXPECT_EQ(LevelPackMethods::IsPractice(row.pack) + LevelPackMethods::IsLevels(row.pack) +
                  LevelPackMethods::IsDaily(row.pack),
              1);
    // Going to the id and back must end at the same pack, which also proves that no two packs
    // share an id.
    EXPECT_EQ(LevelPackMethods::FromId(LevelPackMethods::GetId(row.pack)), row.pack);
  }
}

TEST(LevelPackMethods, FromIdIsExact) {
  EXPECT_EQ(LevelPackMethods::FromId("daily5-plus"), LevelPackId::Daily5Plus);
  // Near misses: a hyphen left out, capitals, a trailing space, nothing at all. The text is
  // neither trimmed nor folded to lower case, so a file name such as Daily5-Plus is no id.
  for (const char* bad : {"daily5plus", "Daily5-Plus", "Normal1", "", "normal1 ", "Practice"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(LevelPackMethods::FromId(bad), std::runtime_error);
  }
}

}  // namespace
}  // namespace Game::Level
