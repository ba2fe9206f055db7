/*
 * Checks how word-list text becomes lookups that ignore case, from small texts and from the
 * shipped lists. LoadFromText adds to the words already held, whereas Load starts afresh.
 */
#include <gtest/gtest.h>

#include <string>

#include "Scripts/Game/Dictionary/Dictionary.h"

namespace Game::Dictionary {
namespace {

TEST(Dictionary, MatchesTheUpperCaseFormOfBothSides) {
  Dictionary dictionary;
  dictionary.LoadFromText("apple\nBRICK\nCraNe");
  // A second text adds to the first: APPLE and BRIDGE are both found below.
  dictionary.LoadFromText("bridge");
  for (const char* word : {"APPLE", "apple", "ApPlE", "BRICK", "brick", "CRANE", "BRIDGE"}) {
    EXPECT_TRUE(dictionary.CheckWord(word)) << word;
  }
  for (const char* word : {" APPLE", "APPLE ", "APPL", "APPLES", "STONE", ""}) {
    EXPECT_FALSE(dictionary.CheckWord(word)) << word;
  }
}

TEST(Dictionary, CarriageReturnsAndEmptyLinesAreKeptAsWritten) {
  Dictionary dictionary;
  // Only '\n' ends a word, so the first entry is APPLE with its '\r' and plain APPLE is unknown.
  dictionary.LoadFromText("apple\r\n\nbrick\n");
  EXPECT_FALSE(dictionary.CheckWord("APPLE"));
  EXPECT_TRUE(dictionary.CheckWord("APPLE\r"));
  EXPECT_TRUE(dictionary.CheckWord("BRICK"));
  // The empty word is harmless: a complete row is never empty.
  EXPECT_TRUE(dictionary.CheckWord(""));
}

TEST(Dictionary, LoadReadsBothShippedListsIntoOneSet) {
  Dictionary dictionary;
  // A made-up word put in beforehand shows that Load drops earlier contents.
  dictionary.LoadFromText("zzzzz");
  dictionary.Load();
  EXPECT_FALSE(dictionary.CheckWord("ZZZZZ"));
  EXPECT_TRUE(dictionary.CheckWord("house"));
  EXPECT_TRUE(dictionary.CheckWord("GARDEN"));
  // Rarer words that players still type.
  EXPECT_TRUE(dictionary.CheckWord("SNARK"));
  EXPECT_TRUE(dictionary.CheckWord("HAPAX"));
  EXPECT_GT(dictionary.WordCount(), 30000u);
}

}  // namespace
}  // namespace Game::Dictionary
