/*
 * Pins the JSON text of a saved game from both sides: the exact string that Serialize writes, and
 * what Deserialize accepts, fills in or refuses. Written text is compared whole, so key order and
 * the absence of spaces belong to the format, while reading is checked field by field and is
 * looser.
 */
#include <gtest/gtest.h>

#include "Scripts/Game/GameSaver/SavedGameSerializer.h"

using Game::GameSaver::SavedGame;
using Game::GameSaver::SavedGameSerializer;

TEST(SavedGameSerializer, WritesOneLineWithLevelThenWords) {
  EXPECT_EQ(SavedGameSerializer::Serialize({12, {"CRANE", "SLATE"}}),
            R"({"level":12,"words":["CRANE","SLATE"]})");
  EXPECT_EQ(SavedGameSerializer::Serialize({3, {}}), R"({"level":3,"words":[]})");
}

TEST(SavedGameSerializer, ReadsWhatItWritesAndToleratesOrderAndSpace) {
  const SavedGame back =
      SavedGameSerializer::Deserialize(SavedGameSerializer::Serialize({7, {"HOUSE", "MOUSE"}}));
  EXPECT_EQ(back.Level, 7);
  EXPECT_EQ(back.Words, (std::vector<std::string>{"HOUSE", "MOUSE"}));
  const SavedGame spaced = SavedGameSerializer::Deserialize(R"( { "words" : ["ABCDE"], "level" : 2 } )");
  EXPECT_EQ(spaced.Level, 2);
  EXPECT_EQ(spaced.Words.size(), 1u);
}

TEST(SavedGameSerializer, MissingLevelReadsAsZero) {
  EXPECT_EQ(SavedGameSerializer::Deserialize(R"({"words":["ABCDE"]})").Level, 0);
}

TEST(SavedGameSerializer, RejectsWhatIsNotASavedGame) {
  // A missing level is tolerated, but a level of the wrong kind is not: a quoted 7, a fraction and
  // a number too large for 32 bits must throw.
  for (const char* text : {"", "not json", "[1,2]", R"({"level":"7","words":[]})", R"({"level":1.5})",
                           R"({"level":1,"words":"ABCDE"})", R"({"level":1,"words":[5]})",
                           R"({"level":99999999999,"words":[]})"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(SavedGameSerializer::Deserialize(text), std::runtime_error);
  }
}
