/*
 * Exercises the folder that holds the program's data through real files in a temporary directory.
 * The fixture points the static DataFolder at that directory, and the tests compare what
 * DataFolder reports with what lies on disk. The recurring rule is that a write either replaces
 * the whole file or leaves the old one as it was, with no temporary file left over. Other tests
 * cover refused names, size and nesting limits, damaged files set aside, the folder lock and the
 * choice of the per-user path.
 */
#include "Platform/Io/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Support/ScopedDataFolder.h"

namespace Platform::Io {
namespace {

namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
 protected:
  // Lists hidden names too, so a forgotten temporary file shows up in the comparison.
  std::set<std::string> FilesInFolder() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  // Reads past DataFolder, so that a fault in its reader cannot hide one in its writer.
  static std::string ReadRaw(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  TestSupport::ScopedDataFolder folder;
};

TEST_F(DataFolderTest, WrittenTextReadsBackByteForByte) {
  EXPECT_FALSE(DataFolder::Exists("results.txt"));
  // A missing file gives nullopt, while an empty one gives an empty string, as checked further
  // down.
  EXPECT_EQ(DataFolder::ReadText("results.txt"), std::nullopt);

  // The length must be given because of the zero byte in the middle. It is 13 plain characters, 6
  // escaped bytes and the literal's own closing zero, so the text also ends in a zero byte.
  const std::string binary("daily5,17,f,3\0\xff\n\r\xc3\xa9", 20);
  ASSERT_TRUE(DataFolder::WriteText("results.txt", binary));
  EXPECT_TRUE(DataFolder::Exists("results.txt"));
  EXPECT_EQ(DataFolder::ReadText("results.txt"), binary);

  // A shorter text replaces the whole file, leaving no tail of the old one.
  ASSERT_TRUE(DataFolder::WriteText("results.txt", "x"));
  EXPECT_EQ(DataFolder::ReadText("results.txt"), "x");

  ASSERT_TRUE(DataFolder::WriteText("results.txt", ""));
  EXPECT_EQ(DataFolder::ReadText("results.txt"), "");
  EXPECT_EQ(FilesInFolder(), std::set<std::string>{"results.txt"});
}

TEST_F(DataFolderTest, MissingFolderIsCreatedOnFirstWrite) {
  const fs::path nested = folder.Path() / "one" / "two";
  DataFolder::SetPath(nested);
  ASSERT_TRUE(DataFolder::WriteText("settings.json", "{}"));
  EXPECT_EQ(ReadRaw(nested / "settings.json"), "{}");
}

TEST_F(DataFolderTest, WriteStoppedBeforeReplacingKeepsTheOldFile) {
  ASSERT_TRUE(DataFolder::WriteText("results.txt", "old"));

  fs::path seenTemporary;
  // The hook runs once the temporary file is written and before it takes the target's name.
  // Returning false gives up the write at that point, which stands in for a failure at the last
  // step.
  DataFolder::SetBeforeReplaceHook([&](const fs::path& temporary) {
    seenTemporary = temporary;
    // At this point the new text is complete on disk, beside the target.
    EXPECT_EQ(temporary.parent_path(), folder.Path());
    EXPECT_EQ(ReadRaw(temporary), "new");
    EXPECT_EQ(ReadRaw(folder.Path() / "results.txt"), "old");
    return false;
  });
  EXPECT_FALSE(DataFolder::WriteText("results.txt", "new"));

  // Shows that the hook was called at all, since otherwise the checks inside it would have passed
  // unseen.
  ASSERT_FALSE(seenTemporary.empty());
  // Named after the application and the file, as no other program's file is.
  EXPECT_EQ(seenTemporary.filename().string().rfind(".data-partial.results.txt.", 0), 0u) << seenTemporary;
  EXPECT_EQ(DataFolder::ReadText("results.txt"), "old");
  EXPECT_EQ(FilesInFolder(), std::set<std::string>{"results.txt"}) << "temporary file left behind";
}

TEST_F(DataFolderTest, LeftoverTemporaryFileOfACrashDoesNotDisturb) {
  // The old text must survive the leftover, and the next write must not trip over it. Whether the
  // leftover itself is cleared away is not checked.
  ASSERT_TRUE(DataFolder::WriteText("results.txt", "old"));
  // What a crash between writing and renaming would leave behind.
  std::ofstream(folder.Path() / ".results.txt.Ab12Cd") << "half of the n";

  EXPECT_EQ(DataFolder::ReadText("results.txt"), "old");
  ASSERT_TRUE(DataFolder::WriteText("results.txt", "new"));
  EXPECT_EQ(DataFolder::ReadText("results.txt"), "new");
}

TEST_F(DataFolderTest, FailedRenameReportsFailureAndCleansUp) {
  // A folder in the target's place cannot be replaced by a file.
  fs::create_directories(folder.Path() / "results.txt" / "inside");

  EXPECT_FALSE(DataFolder::WriteText("results.txt", "new"));
  EXPECT_TRUE(fs::is_directory(folder.Path() / "results.txt"));
  // The folder is the only entry, so the temporary file went away after the failed rename.
  EXPECT_EQ(FilesInFolder(), std::set<std::string>{"results.txt"});
  // It exists but cannot be read: unreadable, not missing.
  EXPECT_TRUE(DataFolder::Exists("results.txt"));
  EXPECT_EQ(DataFolder::ReadText("results.txt"), std::nullopt);
}

TEST_F(DataFolderTest, NamesThatLeaveTheFolderAreRefused) {
  // The last name needs its explicit length, as without it the string would end at the zero byte
  // and be the valid name "a".
  const std::string badNames[] = {"",         ".",    "..",   "../escape",
                                  "sub/file", "/abs", "a\\b", std::string("a\0b", 3)};
  // A file one level up, which "../escape" would otherwise reach.
  const fs::path outside = folder.Path().parent_path() / "escape";
  for (const auto& name : badNames) {
    SCOPED_TRACE("name \"" + name + "\"");
    EXPECT_FALSE(DataFolder::IsValidName(name));
    // A refused name gives an empty path, so a caller has to check for that before using the
    // result.
    EXPECT_TRUE(DataFolder::PathOf(name).empty());
    EXPECT_FALSE(DataFolder::WriteText(name, "x"));
    EXPECT_EQ(DataFolder::ReadText(name), std::nullopt);
    EXPECT_FALSE(DataFolder::Exists(name));
    EXPECT_FALSE(DataFolder::Remove(name));
    // MoveAside takes two names, and a bad one in either place must stop the move.
    EXPECT_FALSE(DataFolder::MoveAside(name, "ok"));
    EXPECT_FALSE(DataFolder::MoveAside("ok", name));
  }
  EXPECT_FALSE(fs::exists(outside));
  EXPECT_TRUE(FilesInFolder().empty());

  // Dots are refused only when they are the whole name: "a..b" and a leading dot are fine.
  for (const char* good : {"results.txt", "gamesave-daily6-plus.json", "a..b", ".hidden"}) {
    EXPECT_TRUE(DataFolder::IsValidName(good)) << good;
  }
}

TEST_F(DataFolderTest, NoFolderMeansNothingIsReadOrWritten) {
  // An empty path stands for having no folder, and calls then fail rather than fall back on the
  // working directory.
  DataFolder::SetPath({});
  EXPECT_FALSE(DataFolder::WriteText("results.txt", "x"));
  EXPECT_EQ(DataFolder::ReadText("results.txt"), std::nullopt);
  EXPECT_FALSE(DataFolder::Exists("results.txt"));
}

TEST_F(DataFolderTest, MoveAsideKeepsTheDamagedFileBeside) {
  ASSERT_TRUE(DataFolder::WriteText("results.txt", "damaged"));
  ASSERT_TRUE(DataFolder::WriteText("results.txt.damaged", "older damage"));

  // Unlike KeepAside, MoveAside replaces a file that already has the target name, so "older
  // damage" is lost here.
  ASSERT_TRUE(DataFolder::MoveAside("results.txt", "results.txt.damaged"));
  EXPECT_FALSE(DataFolder::Exists("results.txt"));
  EXPECT_EQ(DataFolder::ReadText("results.txt.damaged"), "damaged");

  EXPECT_FALSE(DataFolder::MoveAside("results.txt", "results.txt.damaged")) << "nothing to move";
  // The failed move must not have touched the earlier target.
  EXPECT_EQ(DataFolder::ReadText("results.txt.damaged"), "damaged");
}

TEST_F(DataFolderTest, RemoveLeavesNoFile) {
  ASSERT_TRUE(DataFolder::WriteText("gamesave-normal1.json", "{}"));
  EXPECT_TRUE(DataFolder::Remove("gamesave-normal1.json"));
  EXPECT_FALSE(DataFolder::Exists("gamesave-normal1.json"));
  EXPECT_TRUE(DataFolder::Remove("gamesave-normal1.json")) << "already gone is not a failure";
}

// Each kind of file is put under the same name in turn. Exists says yes to every one of them,
// while ReadText gives a text only for a regular file of at most MaxFileSize bytes. The pipe has
// no writer, so a reader that simply opened it and waited would hang the test.
TEST_F(DataFolderTest, OnlySmallRegularFilesAreRead) {
  const fs::path path = folder.Path() / "results.txt";
  struct Case {
    const char* name;
    std::function<void()> make;
    bool readable;
  };
  const Case cases[] = {
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, false},
      {"a folder", [&] { fs::create_directory(path); }, false},
      {"at the size limit", [&] { std::ofstream(path) << std::string(DataFolder::MaxFileSize, 'x'); }, true},
      {"over it", [&] { std::ofstream(path) << std::string(DataFolder::MaxFileSize + 1, 'x'); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case, as a pipe or a folder left under this name would get in the way of
    // the next one.
    fs::remove_all(path);
    // An ASSERT inside make leaves only the lambda, so the checks below still run after it fails.
    c.make();
    EXPECT_TRUE(DataFolder::Exists("results.txt"));
    EXPECT_EQ(DataFolder::ReadText("results.txt").has_value(), c.readable);
  }
}

// Whatever is written reads back: a text over the file's limit is refused
// by the writer, not left to be kept aside at the next start.
TEST_F(DataFolderTest, AWriteNeverMakesAFileThatItsReaderRefuses) {
  struct Case {
    std::size_t limit;  // 0: the default
    std::size_t size;
    bool written;
  };
  // Larger than the default, to show that a limit given by the caller can raise the bound as well
  // as keep to it.
  const std::size_t big = 4 * DataFolder::MaxFileSize;
  const Case cases[] = {
      {0, DataFolder::MaxFileSize, true},
      {0, DataFolder::MaxFileSize + 1, false},
      {big, DataFolder::MaxFileSize + 1, true},
      {big, big, true},
      {big, big + 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.limit) + " " + std::to_string(c.size));
    const std::size_t limit = c.limit == 0 ? DataFolder::MaxFileSize : c.limit;
    // Puts a known text back before each case, so a refused write can be seen to leave it
    // untouched.
    ASSERT_TRUE(DataFolder::WriteText("results.txt", "old"));
    const std::string text(c.size, 'x');
    EXPECT_EQ(DataFolder::WriteText("results.txt", text, limit), c.written);
    // The reader gets the same limit as the writer. With its default it would refuse the two
    // larger texts that were written under the raised one.
    EXPECT_EQ(DataFolder::ReadText("results.txt", limit), c.written ? text : "old");
    if (!c.written) {
      ASSERT_TRUE(DataFolder::CurrentWriteProblem());
      // The shift turns bytes into whole MiB for the message.
      EXPECT_EQ(DataFolder::CurrentWriteProblem()->reason,
                "results.txt would be larger than " + std::to_string(limit >> 20) + " MiB");
    }
    EXPECT_EQ(FilesInFolder(), std::set<std::string>{"results.txt"});
  }
}

// A player's lock on the folder outlives the lock file.
TEST_F(DataFolderTest, AClaimHoldsTheFolderItself) {
  // Claim returns nullopt when it succeeds, and a value otherwise.
  ASSERT_EQ(DataFolder::Claim(), std::nullopt);
  ASSERT_TRUE(fs::remove(folder.Path() / std::string(DataFolder::LockFileName)));
  // A flock belongs to the open file description, so this second opening of the folder competes
  // with the claim even though both are in one process.
  const int other = ::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(other, 0);
  // LOCK_NB makes the call fail at once instead of waiting for a lock that this same thread holds.
  EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
  DataFolder::Release();
  EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  ::close(other);
}

// Arrays and objects count alike towards the depth. One object around limit - 1 arrays is exactly
// at the limit, and two objects around them are one level too deep. Brackets inside a string do
// not count, and an escaped quote does not end the string. The rows with 1000 brackets prove this
// only while MaxJsonDepth is no larger than that.
TEST_F(DataFolderTest, JsonNestedBeyondTheLimitIsUnreadable) {
  const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  const int limit = DataFolder::MaxJsonDepth;
  struct Case {
    std::string text;
    bool readable;
  };
  const Case cases[] = {
      {nested(limit), true},
      {nested(limit + 1), false},
      {"{\"a\":" + nested(limit - 1) + "}", true},
      {"{\"a\":{\"b\":" + nested(limit - 1) + "}}", false},
      {"[\"" + std::string(1000, '[') + "\"]", true},      // inside a string
      {"[\"\\\"" + std::string(1000, '{') + "\"]", true},  // after an escaped quote
      {"not json at all", true},                           // for the parser to refuse
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    ASSERT_TRUE(DataFolder::WriteText("settings.json", c.text));
    EXPECT_EQ(DataFolder::ReadJsonText("settings.json").has_value(), c.readable);
    // The depth check belongs to ReadJsonText alone, so the plain reader still returns the text
    // that was refused.
    EXPECT_EQ(DataFolder::ReadText("settings.json"), c.text);
  }
}

// KeepAside takes the first free name: ".damaged", then ".damaged.1" and upwards. The loop fills 1
// to 129, so the next file goes to 130. After 7 is removed, the one after that goes to 7 and not
// to 131.
TEST_F(DataFolderTest, KeepAsideNeverRunsOutOfNamesNorReplacesOne) {
  for (const std::string name : {"results.txt", "gamesave-daily5.json", "settings.json"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(DataFolder::WriteText(name, "first damage"));
    EXPECT_EQ(DataFolder::KeepAside(name), name + ".damaged");
    for (int i = 1; i < 130; ++i)
      std::ofstream(folder.Path() / (name + ".damaged." + std::to_string(i))) << i;
    ASSERT_TRUE(DataFolder::WriteText(name, "more damage"));
    EXPECT_EQ(DataFolder::KeepAside(name), name + ".damaged.130");
    EXPECT_FALSE(DataFolder::Exists(name));
    EXPECT_EQ(DataFolder::ReadText(name + ".damaged"), "first damage");
    EXPECT_EQ(DataFolder::ReadText(name + ".damaged.129"), "129");
    EXPECT_EQ(DataFolder::ReadText(name + ".damaged.130"), "more damage");
    // A gap left by a file taken away by hand is filled first.
    ASSERT_TRUE(DataFolder::Remove(name + ".damaged.7"));
    ASSERT_TRUE(DataFolder::WriteText(name, "again"));
    EXPECT_EQ(DataFolder::KeepAside(name), name + ".damaged.7");
  }
  EXPECT_EQ(DataFolder::KeepAside("results.txt"), std::nullopt) << "nothing to keep";
}

// The per-user folder is named after whoever the game's start-up says it is,
// and a folder given with --data-dir wins whenever the names arrive.
TEST_F(DataFolderTest, ThePlatformFolderIsNamedAfterTheOwner) {
  const fs::path home = folder.Path() / "home";
  const char* oldHome = getenv("XDG_DATA_HOME");
  // Copied because the pointer from getenv may no longer hold once setenv changes the variable.
  const std::string saved = oldHome ? oldHome : "";
  setenv("XDG_DATA_HOME", home.c_str(), 1);

  // Drops the path set by the fixture, since a path that was set would win over the owner's names.
  DataFolder::ResetPath();
  DataFolder::SetOwner("", "");
  EXPECT_TRUE(DataFolder::Path().empty()) << "no application name, no folder";
  DataFolder::SetOwner("Maker", "Game");
  // The trailing empty part gives the expected path a closing separator, so the reported path must
  // end in one too. Normalising evens out doubled separators.
  EXPECT_EQ(fs::path(DataFolder::Path()).lexically_normal(),
            (home / "Maker" / "Game" / "").lexically_normal());
  DataFolder::SetPath(folder.Path());
  DataFolder::SetOwner("Other", "Name");
  EXPECT_EQ(DataFolder::Path(), folder.Path());

  // Tests the pointer and not the saved text, as a variable that was set but empty must not end up
  // unset. The checks above are EXPECTs, so a failing one does not skip this.
  if (oldHome) {
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  // The owner is shared by the whole process, so it is cleared for the tests that follow.
  DataFolder::SetOwner("", "");
}

}  // namespace
}  // namespace Platform::Io
