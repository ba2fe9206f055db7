/*
 * Checks the key and value store that keeps the game's settings in one JSON file in the data
 * folder. Setters change values in memory, Save writes them through DataFolder, and Reload forgets
 * them and goes back to the file, which the fixture uses to play a restart. A file that cannot be
 * used is moved aside under a free name before a new one takes its place. Getters return the
 * caller's default when a key is missing or its value has the wrong type.
 */
#include "Platform/Io/Settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "Platform/Io/DataFolder.h"
#include "Support/ScopedDataFolder.h"

namespace Platform::Io {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  // What a new run of the game would find.
  static void Restart() { Settings::Reload(); }

  TestSupport::ScopedDataFolder folder;
};

TEST_F(SettingsTest, SavedValuesSurviveARestart) {
  Settings::SetInt("times_run", 3);
  // The smallest int, written as a sum because 2147483648 does not fit an int literal.
  Settings::SetInt("negative", -2147483647 - 1);
  Settings::SetFloat("volume_sound", 0.8f);
  Settings::SetFloat("volume_music", 1.0f);
  Settings::SetString("stats.first-time", "20240310");
  Settings::SetString("stats.current-day", "");
  ASSERT_TRUE(Settings::Save());
  Restart();

  EXPECT_EQ(Settings::GetInt("times_run"), 3);
  EXPECT_EQ(Settings::GetInt("negative"), -2147483647 - 1);
  // Compared exactly: a float must come back from its JSON text with the same bits.
  EXPECT_EQ(Settings::GetFloat("volume_sound"), 0.8f);
  EXPECT_EQ(Settings::GetFloat("volume_music"), 1.0f);
  EXPECT_EQ(Settings::GetString("stats.first-time"), "20240310");
  EXPECT_TRUE(Settings::HasKey("stats.current-day"));
  // An empty string that was stored is a value, so the default must not replace it.
  EXPECT_EQ(Settings::GetString("stats.current-day", "default"), "");

  const auto file = nlohmann::json::parse(*DataFolder::ReadText(Settings::FileName));
  EXPECT_TRUE(file.is_object());
  EXPECT_EQ(file.at("times_run"), 3);
}

TEST_F(SettingsTest, MissingKeysGiveTheDefault) {
  EXPECT_FALSE(Settings::HasKey("times_run"));
  EXPECT_EQ(Settings::GetInt("times_run"), 0);
  EXPECT_EQ(Settings::GetInt("times_run", 7), 7);
  EXPECT_EQ(Settings::GetFloat("volume_sound", 0.5f), 0.5f);
  EXPECT_EQ(Settings::GetString("stats.first-time"), "");
  EXPECT_EQ(Settings::GetString("stats.first-time", "none"), "none");
  EXPECT_TRUE(Settings::Save()) << "nothing to save is not a failure";
  EXPECT_FALSE(DataFolder::Exists(Settings::FileName)) << "an untouched store writes no file";
}

TEST_F(SettingsTest, DeletedKeysStayDeletedAfterARestart) {
  Settings::SetInt("int_s", 1);
  Settings::SetInt("times_run", 4);
  ASSERT_TRUE(Settings::Save());

  Settings::DeleteKey("int_s");
  EXPECT_FALSE(Settings::HasKey("int_s"));
  ASSERT_TRUE(Settings::Save());
  Restart();
  EXPECT_FALSE(Settings::HasKey("int_s"));
  EXPECT_EQ(Settings::GetInt("times_run"), 4);

  Settings::DeleteAll();
  // Saving with no keys left must still rewrite the file, or the old values would return after the
  // restart.
  ASSERT_TRUE(Settings::Save());
  Restart();
  EXPECT_FALSE(Settings::HasKey("times_run"));
}

TEST_F(SettingsTest, DamagedFileIsKeptAsideAndSettingsStartEmpty) {
  // Text that does not parse counts as damaged, and so does valid JSON whose top level is not an
  // object, such as the array and the bare string. The fifth text holds a byte that is not UTF-8.
  const char* damaged[] = {"{\"times_run\": 3", "",           "[1, 2]", "\"times_run\"",
                           "{\"a\": \"\xff\"}", "\x01garbage"};
  for (const char* text : damaged) {
    SCOPED_TRACE(std::string("file \"") + text + "\"");
    ASSERT_TRUE(DataFolder::WriteText(Settings::FileName, text));
    // Frees the name, so that each round's file is kept under DamagedFileName itself and not under
    // a numbered one. In the first round there is nothing to remove, which also counts as success.
    ASSERT_TRUE(DataFolder::Remove(Settings::DamagedFileName));
    Restart();

    EXPECT_FALSE(Settings::HasKey("times_run"));
    EXPECT_EQ(Settings::GetInt("times_run"), 0);
    EXPECT_EQ(DataFolder::ReadText(Settings::DamagedFileName), text);
    EXPECT_FALSE(DataFolder::Exists(Settings::FileName));

    // The next save starts a fresh file and leaves the damaged one alone.
    Settings::SetInt("times_run", 1);
    ASSERT_TRUE(Settings::Save());
    Restart();
    EXPECT_EQ(Settings::GetInt("times_run"), 1);
    EXPECT_EQ(DataFolder::ReadText(Settings::DamagedFileName), text);
  }
}

TEST_F(SettingsTest, EveryDamagedFileIsKeptAndNoneIsOverwritten) {
  const char* damaged[] = {"{\"times_run\": 12", "garbage"};
  for (const char* text : damaged) {
    ASSERT_TRUE(DataFolder::WriteText(Settings::FileName, text));
    Restart();
    EXPECT_EQ(Settings::GetInt("times_run"), 0);
  }
  EXPECT_EQ(DataFolder::ReadText(Settings::DamagedFileName), damaged[0]) << "the first stays under its name";
  EXPECT_EQ(DataFolder::ReadText(std::string(Settings::DamagedFileName) + ".1"), damaged[1]);

  // A damaged file that cannot be moved stays where it is, and no save
  // replaces it until it can be moved.
  for (int number = 2; number < 120; ++number) {
    std::ofstream(folder.Path() / (std::string(Settings::DamagedFileName) + "." + std::to_string(number)));
  }
  ASSERT_TRUE(DataFolder::WriteText(Settings::FileName, "[\"third\"]"));
  // Refuses only when the file about to be renamed is the settings file itself, which is the move
  // aside. An ordinary write passes a temporary file with another name, so a save that skipped the
  // move would get through and be noticed.
  DataFolder::SetBeforeReplaceHook(
      [](const std::filesystem::path& file) { return file.filename() != Settings::FileName; });
  Restart();
  Settings::SetInt("times_run", 1);
  // Save fails because the damaged file is still in place, but the new value stays in memory.
  EXPECT_FALSE(Settings::Save());
  EXPECT_EQ(DataFolder::ReadText(Settings::FileName), "[\"third\"]");
  EXPECT_EQ(Settings::GetInt("times_run"), 1);

  DataFolder::SetBeforeReplaceHook({});
  // Save tries the move again by itself, and once that succeeds it writes the value set earlier.
  EXPECT_TRUE(Settings::Save());
  EXPECT_EQ(DataFolder::ReadText(std::string(Settings::DamagedFileName) + ".120"), "[\"third\"]");
  Restart();
  EXPECT_EQ(Settings::GetInt("times_run"), 1);
}

// The number 3 and the number 3.0 compare as equal in JSON, so a setter that skipped equal values
// would miss the change of type. In the first case the file would then keep 3.0, and GetInt would
// give -1 instead of 3.
TEST_F(SettingsTest, AValueThatOnlyChangesItsTypeIsStored) {
  struct Case {
    const char* name;
    void (*first)();
    void (*then)();
    int asInt;
    float asFloat;
  };
  const Case cases[] = {
      {"int over float", [] { Settings::SetFloat("count", 3.0f); }, [] { Settings::SetInt("count", 3); }, 3,
       3.0f},
      {"float over int", [] { Settings::SetInt("count", 3); }, [] { Settings::SetFloat("count", 3.0f); }, -1,
       3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.first();
    ASSERT_TRUE(Settings::Save());
    c.then();
    ASSERT_TRUE(Settings::Save());
    // The first pass reads the values in memory, the second what the restart found in the file.
    for (int run = 0; run < 2; ++run) {
      EXPECT_EQ(Settings::GetInt("count", -1), c.asInt);
      EXPECT_EQ(Settings::GetFloat("count", -1.0f), c.asFloat);
      Restart();
    }
  }
}

// GetInt accepts whole numbers within the range of int, and the two bounds are each exceeded by
// one here. GetFloat accepts whole numbers as well, but not one too large for a float. No getter
// converts between text and numbers, and a bool or null reads as the default for all three.
TEST_F(SettingsTest, ValueOfTheWrongTypeReadsAsTheDefault) {
  ASSERT_TRUE(DataFolder::WriteText(Settings::FileName, R"({
    "text": "5", "whole": 2, "fraction": 1.5, "list": [1], "object": {"a": 1}, "null": null,
    "beyond_int": 2147483648, "below_int": -2147483649, "beyond_float": 1e300, "flag": true
  })"));
  Restart();

  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    const char* asString;
  };
  // Defaults used below: int -1, float -1, string "default".
  const Case cases[] = {
      {"text", -1, -1.0f, "5"},
      {"whole", 2, 2.0f, "default"},
      {"fraction", -1, 1.5f, "default"},
      {"list", -1, -1.0f, "default"},
      {"object", -1, -1.0f, "default"},
      {"null", -1, -1.0f, "default"},
      {"beyond_int", -1, 2147483648.0f, "default"},
      {"below_int", -1, -2147483649.0f, "default"},
      {"beyond_float", -1, -1.0f, "default"},
      {"flag", -1, -1.0f, "default"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // A key counts as present whatever its type, even when its value is null.
    EXPECT_TRUE(Settings::HasKey(c.key));
    EXPECT_EQ(Settings::GetInt(c.key, -1), c.asInt);
    EXPECT_EQ(Settings::GetFloat(c.key, -1.0f), c.asFloat);
    EXPECT_EQ(Settings::GetString(c.key, "default"), c.asString);
  }

  // A float stays a float even when it is whole.
  Settings::SetFloat("volume_sound", 1.0f);
  ASSERT_TRUE(Settings::Save());
  Restart();
  // The whole float must be stored as 1.0, as a plain 1 would read back as an int.
  EXPECT_EQ(Settings::GetInt("volume_sound", -1), -1);
}

TEST_F(SettingsTest, FailedSaveKeepsTheValuesAndTriesAgain) {
  Settings::SetInt("times_run", 1);
  ASSERT_TRUE(Settings::Save());

  Settings::SetInt("times_run", 2);
  DataFolder::SetBeforeReplaceHook([](const auto&) { return false; });
  EXPECT_FALSE(Settings::Save());
  EXPECT_EQ(Settings::GetInt("times_run"), 2);

  DataFolder::SetBeforeReplaceHook({});
  // Nothing was set since the failed save, so the store must remember that its changes are still
  // unwritten.
  ASSERT_TRUE(Settings::Save());
  Restart();
  EXPECT_EQ(Settings::GetInt("times_run"), 2);
}

TEST_F(SettingsTest, ValuesThatJsonCannotHoldDoNotBreakSaving) {
  Settings::SetString("name", "caf\xc3\xa9 \xff");
  Settings::SetFloat("volume_sound", 0.5f);
  // JSON has no NaN, so setting one drops the key, along with the 0.5 it held. Storing null
  // instead would leave HasKey true.
  Settings::SetFloat("volume_sound", std::numeric_limits<float>::quiet_NaN());
  ASSERT_TRUE(Settings::Save());
  Restart();

  EXPECT_EQ(Settings::GetString("name"), "caf\xc3\xa9 \xef\xbf\xbd") << "bad byte becomes U+FFFD";
  EXPECT_FALSE(Settings::HasKey("volume_sound"));
}

}  // namespace
}  // namespace Platform::Io
