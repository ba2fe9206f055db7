/*
 * Checks the store of level results against results.txt, the file behind it, which holds entries
 * of pack, level, state letter and attempts joined by ';'. Opening a store reads the file, and a
 * successful add or update writes the whole list back at once. A file that cannot be read is first
 * moved aside to a free name starting with results.txt.damaged, and until that works nothing is
 * saved over it. When a write fails, the results stay in memory, the store counts as unsaved, and
 * the next change tries again with everything.
 */
#include "Scripts/Game/Results/ResultsManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/CoreTestSupport.h"
#include "Platform/Io/DataFolder.h"
#include "Support/ScopedDataFolder.h"

namespace Game::Results {
namespace {

namespace fs = std::filesystem;
using Level::LevelPackId;
using Platform::Io::DataFolder;
using S = ResultState;

class ResultsManagerTest : public ::testing::Test {
 protected:
  // The store of a new run of the game: it reads the file as it is now.
  ResultsManager& Open() {
    // The old object goes first and gets a frame to disappear. Get finds the store by the name of
    // its object, so with two of that name it would be unclear which one answers.
    if (Platform::Object* old = Platform::Object::Find("ResultsManager")) {
      Platform::Object::Destroy(*old);
      f.Frames(1);
    }
    f.scene->CreateObject("ResultsManager").AddComponent<ResultsManager>();
    return *ResultsManager::Get();
  }

  // ASSERT_TRUE needs a function that returns void. When it fails it leaves only this helper, and
  // the calling test runs on.
  static void WriteRaw(const std::string& text) { ASSERT_TRUE(DataFolder::WriteText("results.txt", text)); }
  static std::optional<std::string> FileText(const char* name = "results.txt") {
    return DataFolder::ReadText(name);
  }

  std::set<std::string> FilesInFolder() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  // The order matters: members are built from top to bottom and destroyed in reverse, so the
  // folder is there before the runtime starts and outlasts it.
  TestSupport::ScopedDataFolder folder;
  TestSupport::RuntimeFixture f;
};

// Catches std::invalid_argument only. An exception of another type passes through and is reported
// by GoogleTest as a failure of the test.
void ExpectThrowsWithMessage(const std::string& message, const std::function<void()>& action) {
  try {
    action();
    ADD_FAILURE() << "expected \"" << message << "\"";
  } catch (const std::invalid_argument& e) { EXPECT_EQ(e.what(), message); }
}

TEST_F(ResultsManagerTest, GetFindsTheStoreOnItsObjectOnly) {
  EXPECT_EQ(ResultsManager::Get(), nullptr);
  // A store on an object with another name stays unseen, so code that builds the scene must name
  // the object "ResultsManager".
  f.scene->CreateObject("Other").AddComponent<ResultsManager>();
  EXPECT_EQ(ResultsManager::Get(), nullptr);
  ResultsManager& store = Open();
  EXPECT_EQ(&store, f.scene->Find("ResultsManager")->GetComponent<ResultsManager>());
  EXPECT_EQ(store.GetPath(), folder.Path() / "results.txt");
}

TEST_F(ResultsManagerTest, WithoutFileStartsEmptyAndWritesNothingUntilFirstAdd) {
  ResultsManager& store = Open();
  EXPECT_EQ(store.GetResult(LevelPackId::Normal1, 1), std::nullopt);
  EXPECT_TRUE(store.GetAllResults(LevelPackId::Normal1).empty());
  EXPECT_EQ(store.FinishedCount(), 0);
  EXPECT_EQ(store.FinishedCount(LevelPackId::Normal1), 0);
  EXPECT_EQ(store.PlayedCount(LevelPackId::Normal1), 0);
  EXPECT_EQ(store.LostCount(), 0);
  EXPECT_FALSE(store.IsFinished(LevelPackId::Normal1, 1));
  // Lets a few frames pass, so that a write put off to a later frame would show up as well.
  f.Frames(3);
  EXPECT_TRUE(FilesInFolder().empty());

  store.Add({LevelPackId::Daily5, 17, S::Finished, 3});
  EXPECT_EQ(FileText(), "daily5,17,f,3");
  store.Add({LevelPackId::Daily5, 18, S::Lost, 5});
  EXPECT_EQ(FileText(), "daily5,17,f,3;daily5,18,l,5");
  // A finished save leaves no helper file next to the result.
  EXPECT_EQ(FilesInFolder(), std::set<std::string>{"results.txt"});
}

TEST_F(ResultsManagerTest, AddOfALevelWithAResultFailsAndChangesNothing) {
  ResultsManager& store = Open();
  store.Add({LevelPackId::Hard2, 4, S::Lost, 4});
  // Pack and level alone make the key. The second result differs in state and attempts and is
  // still refused.
  ExpectThrowsWithMessage("Already contains result", [&] {
    store.Add({LevelPackId::Hard2, 4, S::Finished, 2});
  });
  EXPECT_EQ(store.GetResult(LevelPackId::Hard2, 4), (Result{LevelPackId::Hard2, 4, S::Lost, 4}));
  EXPECT_EQ(FileText(), "hard2,4,l,4");

  // A result the file cannot hold is refused before it reaches the store.
  EXPECT_THROW(store.Add({LevelPackId::Hard2, 5, static_cast<ResultState>(9), 2}), std::out_of_range);
  EXPECT_EQ(store.GetResult(LevelPackId::Hard2, 5), std::nullopt);
  // The whole list is written each time, so had the bad entry stayed in memory, this save would
  // fail on it too.
  store.Add({LevelPackId::Hard2, 6, S::Finished, 1});
  EXPECT_EQ(FileText(), "hard2,4,l,4;hard2,6,f,1");
}

TEST_F(ResultsManagerTest, UpdateReplacesTheEntryInPlace) {
  ResultsManager& store = Open();
  store.Add({LevelPackId::Practice, 1, S::Finished, 3});
  store.Add({LevelPackId::Practice, 2, S::Finished, 4});
  store.Add({LevelPackId::Practice, 3, S::Finished, 2});
  // The entry in the middle is changed, so an update done as a removal and an append would show as
  // a different order in the file.
  store.UpdateResult({LevelPackId::Practice, 2, S::Finished, 1});
  EXPECT_EQ(FileText(), "practice,1,f,3;practice,2,f,1;practice,3,f,2");
  EXPECT_EQ(store.GetResult(LevelPackId::Practice, 2)->Attempts, 1);

  ExpectThrowsWithMessage("Doesn't contain result", [&] {
    store.UpdateResult({LevelPackId::Practice, 4, S::Finished, 1});
  });
  // Level 2 has a result, but in the practice pack: the same number in another pack is another
  // level.
  ExpectThrowsWithMessage("Doesn't contain result", [&] {
    store.UpdateResult({LevelPackId::Normal1, 2, S::Finished, 1});
  });
  EXPECT_EQ(store.GetResult(LevelPackId::Practice, 4), std::nullopt);
  EXPECT_EQ(FileText(), "practice,1,f,3;practice,2,f,1;practice,3,f,2");
}

TEST_F(ResultsManagerTest, NextRunReadsTheFileAndKeepsTheLaterOfTwoEntries) {
  // Level 7 of hard1 stands here twice, lost in 4 and then finished in 2. The second value is
  // kept, so the four entries of the file become three in the store.
  WriteRaw("daily,5,f,2;hard1,7,l,4;normal1,3,s,0;hard1,7,f,2");
  ResultsManager& store = Open();
  EXPECT_EQ(store.GetResult(LevelPackId::Daily5, 5), (Result{LevelPackId::Daily5, 5, S::Finished, 2}));
  EXPECT_EQ(store.GetAllResults(LevelPackId::Hard1),
            (std::vector<Result>{{LevelPackId::Hard1, 7, S::Finished, 2}}));
  EXPECT_EQ(store.GetResult(LevelPackId::Normal1, 3)->State, S::Started);
  f.Frames(2);
  EXPECT_EQ(FileText(), "daily,5,f,2;hard1,7,l,4;normal1,3,s,0;hard1,7,f,2") << "loading writes nothing";

  // The level keeps the place of its first entry; the old daily id is
  // written as today's.
  store.Add({LevelPackId::Daily5Pro, 1, S::Lost, 4});
  EXPECT_EQ(FileText(), "daily5,5,f,2;hard1,7,f,2;normal1,3,s,0;daily5-pro,1,l,4");
  EXPECT_EQ(Open().GetResult(LevelPackId::Daily5Pro, 1), (Result{LevelPackId::Daily5Pro, 1, S::Lost, 4}));
}

TEST_F(ResultsManagerTest, CountsAndPackResultsInLevelOrder) {
  WriteRaw(
      "normal1,9,f,2;practice,1,f,5;normal1,2,l,5;normal1,12,s,0;normal1,5,f,4;normal2,1,f,1;hard3,1,l,4");
  ResultsManager& store = Open();
  std::vector<int32_t> levels;
  for (const Result& r : store.GetAllResults(LevelPackId::Normal1)) levels.push_back(r.Level);
  EXPECT_EQ(levels, (std::vector<int32_t>{2, 5, 9, 12}));
  EXPECT_TRUE(store.GetAllResults(LevelPackId::Normal3).empty());

  // Levels 9 and 5 of normal1, the practice level and the one of normal2 make 4.
  EXPECT_EQ(store.FinishedCount(), 4) << "the practice level counts too";
  EXPECT_EQ(store.FinishedCount(LevelPackId::Normal1), 2);
  EXPECT_EQ(store.FinishedCount(LevelPackId::Practice), 1);
  // Played means finished or lost: levels 9, 5 and 2 count, the started level 12 does not.
  EXPECT_EQ(store.PlayedCount(LevelPackId::Normal1), 3) << "a started game is not played";
  EXPECT_EQ(store.PlayedCount(LevelPackId::Hard3), 1);
  EXPECT_EQ(store.LostCount(), 2);
  EXPECT_TRUE(store.IsFinished(LevelPackId::Normal1, 9));
  EXPECT_FALSE(store.IsFinished(LevelPackId::Normal1, 2));
  EXPECT_FALSE(store.IsFinished(LevelPackId::Normal1, 12));
  // Level 3 has no entry at all, which reads as not finished rather than as an error.
  EXPECT_FALSE(store.IsFinished(LevelPackId::Normal1, 3));
}

TEST_F(ResultsManagerTest, AddedOutOfOrderComeBackInLevelOrder) {
  ResultsManager& store = Open();
  // The file keeps the order of adding, 9, 2, 5, while the list of a pack comes back sorted by
  // level. The Daily6Pro entry must stay out of the Daily6 list, although its id begins with the
  // same letters.
  for (int32_t level : {9, 2, 5}) store.Add({LevelPackId::Daily6, level, S::Finished, 3});
  store.Add({LevelPackId::Daily6Pro, 1, S::Finished, 3});
  std::vector<int32_t> levels;
  for (const Result& r : store.GetAllResults(LevelPackId::Daily6)) levels.push_back(r.Level);
  EXPECT_EQ(levels, (std::vector<int32_t>{2, 5, 9}));
  EXPECT_EQ(FileText(), "daily6,9,f,3;daily6,2,f,3;daily6,5,f,3;daily6-pro,1,f,3");
}

TEST_F(ResultsManagerTest, DamagedFileIsKeptAsideAndTheGameGoesOn) {
  // Loading is all or nothing: a good first entry does not save a text whose second one is cut
  // short. The last text is given with its length, 13 characters and 3 zero bytes, because a plain
  // C string would end at the first zero.
  const std::string damaged[] = {
      "",
      "normal1,3,x,4",
      "weekly,1,f,3",
      "normal1,1,f,3;normal1,2,f",
      std::string("\xef\xbb\xbfnormal1,1,f,3"),
      std::string("normal1,1,f,3\0\0\0", 16),
  };
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text);
    // Without this the damaged file of the round before would still hold the plain name, and this
    // one would go to a numbered name instead.
    for (const std::string& name : FilesInFolder()) ASSERT_TRUE(DataFolder::Remove(name));
    WriteRaw(text);
    ResultsManager& store = Open();
    EXPECT_EQ(store.GetResult(LevelPackId::Normal1, 1), std::nullopt) << "nothing of the file is trusted";
    EXPECT_EQ(store.FinishedCount(), 0);
    EXPECT_EQ(FilesInFolder(), std::set<std::string>{"results.txt.damaged"});
    EXPECT_EQ(FileText("results.txt.damaged"), text);

    store.Add({LevelPackId::Normal1, 1, S::Finished, 2});
    EXPECT_EQ(FileText(), "normal1,1,f,2");
    EXPECT_EQ(FileText("results.txt.damaged"), text);
  }
}

TEST_F(ResultsManagerTest, EarlierDamagedFilesAreNeverOverwritten) {
  ASSERT_TRUE(DataFolder::WriteText("results.txt.damaged", "first"));
  ASSERT_TRUE(DataFolder::WriteText("results.txt.damaged.1", "second"));
  WriteRaw("third");
  // Opening alone moves the file, with no result added. It takes the first free name, here
  // .damaged.2, and the next open takes .damaged.3. Nothing is written in its place, so
  // results.txt is gone at the end.
  Open();
  WriteRaw("fourth");
  Open();
  EXPECT_EQ(FileText("results.txt.damaged"), "first");
  EXPECT_EQ(FileText("results.txt.damaged.1"), "second");
  EXPECT_EQ(FileText("results.txt.damaged.2"), "third");
  EXPECT_EQ(FileText("results.txt.damaged.3"), "fourth");
  EXPECT_FALSE(DataFolder::Exists("results.txt"));
}

TEST_F(ResultsManagerTest, UnreadableFileIsKeptAside) {
  // A folder under the file's name gives no text to read. The file inside shows that the folder is
  // moved with its content and not deleted to make room.
  fs::create_directory(folder.Path() / "results.txt");
  std::ofstream(folder.Path() / "results.txt" / "inside") << "kept";
  ResultsManager& store = Open();
  EXPECT_EQ(store.FinishedCount(), 0);
  store.Add({LevelPackId::Hard1, 1, S::Finished, 4});
  EXPECT_EQ(FileText(), "hard1,1,f,4");
  EXPECT_TRUE(fs::is_directory(folder.Path() / "results.txt.damaged"));
  EXPECT_TRUE(fs::exists(folder.Path() / "results.txt.damaged" / "inside"));
}

TEST_F(ResultsManagerTest, DamagedFileThatCannotBeMovedIsNotOverwritten) {
  // However many damaged files went before, there is a name for the next.
  std::ofstream(folder.Path() / "results.txt.damaged") << "older";
  // With the plain name this fills 150 names, the last one .damaged.149, so the next free one is
  // .damaged.150.
  for (int i = 1; i < 150; ++i)
    std::ofstream(folder.Path() / ("results.txt.damaged." + std::to_string(i))) << "older";
  WriteRaw("normal1,3,x,4");
  // A folder that refuses the move, as a read-only disk would.
  DataFolder::SetBeforeReplaceHook([](const fs::path& file) {
    if (file.filename() != "results.txt") return true;
    errno = EROFS;
    return false;
  });
  // The file cannot be moved away, so the add must not write over it. The new result is kept in
  // memory and answers queries, while the store reports that it is unsaved.
  ResultsManager& store = Open();
  store.Add({LevelPackId::Normal2, 1, S::Finished, 2});
  EXPECT_EQ(FileText(), "normal1,3,x,4");
  EXPECT_TRUE(store.HasUnsavedChanges());
  EXPECT_TRUE(store.IsFinished(LevelPackId::Normal2, 1));
  EXPECT_TRUE(DataFolder::CurrentWriteProblem());

  // Once the move works, the next change moves the file and saves everything.
  DataFolder::SetBeforeReplaceHook({});
  // The result that could not be saved before goes out together with this one, in the order they
  // were added.
  store.Add({LevelPackId::Normal2, 2, S::Lost, 5});
  EXPECT_FALSE(store.HasUnsavedChanges());
  EXPECT_FALSE(DataFolder::CurrentWriteProblem());
  EXPECT_EQ(FileText("results.txt.damaged.150"), "normal1,3,x,4");
  EXPECT_EQ(FileText("results.txt.damaged.149"), "older");
  EXPECT_EQ(FileText(), "normal2,1,f,2;normal2,2,l,5");
}

TEST_F(ResultsManagerTest, AFileThatEndsInANewlineIsReadAndWrittenBackAsOneLine) {
  // White space behind the last entry is no damage. It is not carried into the next save either:
  // the ';' follows directly after the 5.
  WriteRaw("normal1,1,f,2;normal1,2,l,5\n");
  ResultsManager& store = Open();
  EXPECT_TRUE(store.IsFinished(LevelPackId::Normal1, 1));
  EXPECT_EQ(store.LostCount(), 1);
  EXPECT_EQ(FilesInFolder(), std::set<std::string>{"results.txt"}) << "nothing kept aside";
  store.Add({LevelPackId::Normal1, 3, S::Finished, 3});
  EXPECT_EQ(FileText(), "normal1,1,f,2;normal1,2,l,5;normal1,3,f,3");
}

// Whatever the store writes, the next start reads: a file near the limit
// takes no entry that would carry it past.
TEST_F(ResultsManagerTest, TheFileNeverGrowsPastWhatTheNextStartReads) {
  // Entries of levels no pack has, as only a file from elsewhere holds, each
  // 21 bytes long with its separator, as many as the size takes.
  const auto fileOf = [](std::size_t size) {
    std::string text;
    // Ten-digit levels keep every entry the same length: "hard3,1000000000,f,2" is 20 bytes, and
    // 21 with the ';' in front. The loop ends as soon as the next entry would not fit.
    for (int level = 1000000000;; ++level) {
      const std::string entry =
          (text.empty() ? "" : ";") + std::string("hard3,") + std::to_string(level) + ",f,2";
      if (text.size() + entry.size() > size) return text;
      text += entry;
    }
  };
  // 27 bytes with its separator: more than any room the file has left.
  const Result added{LevelPackId::Daily5Plus, 1000000000, S::Finished, 2};
  const std::string addedEntry = ";daily5-plus,1000000000,f,2";
  // The store's larger limit has to be passed, since the file may be past DataFolder::MaxFileSize
  // here.
  const auto fileText = [] { return DataFolder::ReadText("results.txt", ResultsManager::MaxFileSize); };
  struct Case {
    std::size_t size;
    bool grows;
  };
  const Case cases[] = {
      {DataFolder::MaxFileSize, true},  // past the limit of every other file
      {ResultsManager::MaxFileSize, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    for (const std::string& name : FilesInFolder()) ASSERT_TRUE(DataFolder::Remove(name));
    const std::string text = fileOf(c.size);
    // fileOf leaves at most 20 bytes free and the added entry needs 27, so it crosses the given
    // size in both cases.
    ASSERT_GT(text.size() + addedEntry.size(), c.size);
    std::ofstream(folder.Path() / "results.txt", std::ios::binary) << text;
    ResultsManager& store = Open();
    const int count = store.FinishedCount();
    // The first entry has no separator, so n entries take 21n - 1 bytes. Two take 41, and (41 + 1)
    // / 21 gives 2 again. The check also proves that the whole file was read and no entry dropped.
    ASSERT_EQ(static_cast<std::size_t>(count), (text.size() + 1) / 21);

    store.Add(added);
    // At the store's own limit the entry is held in memory only, and the file keeps its last
    // readable content.
    EXPECT_EQ(store.HasUnsavedChanges(), !c.grows);
    // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both texts, which are as long as
    // the file, when it fails.
    EXPECT_TRUE(fileText() == (c.grows ? text + addedEntry : text))
        << "the file as it was, or with the entry";
    // A new store knows only what is in the file, so an entry that was not saved is gone from the
    // count.
    ResultsManager& next = Open();
    EXPECT_EQ(next.FinishedCount(), count + (c.grows ? 1 : 0));
    EXPECT_EQ(FilesInFolder(), std::set<std::string>{"results.txt"}) << "nothing kept aside";
  }
}

TEST_F(ResultsManagerTest, FailedWriteKeepsResultsAndIsTriedAgainWithTheNextChange) {
  ResultsManager& store = Open();
  store.Add({LevelPackId::Practice, 1, S::Finished, 4});
  DataFolder::SetBeforeReplaceHook([](const fs::path&) { return false; });
  EXPECT_NO_THROW(store.Add({LevelPackId::Practice, 2, S::Finished, 3}));
  // The update works on the list in memory, so it does not matter that the save just before it
  // failed.
  EXPECT_NO_THROW(store.UpdateResult({LevelPackId::Practice, 1, S::Finished, 2}));
  EXPECT_TRUE(store.HasUnsavedChanges());
  EXPECT_EQ(store.GetResult(LevelPackId::Practice, 2), (Result{LevelPackId::Practice, 2, S::Finished, 3}));
  EXPECT_EQ(store.GetResult(LevelPackId::Practice, 1)->Attempts, 2);
  EXPECT_EQ(FileText(), "practice,1,f,4") << "the old file stays whole";

  DataFolder::SetBeforeReplaceHook({});
  // One good save brings the file up to date with all three changes: the failed add, the failed
  // update and this add.
  store.Add({LevelPackId::Practice, 3, S::Finished, 5});
  EXPECT_FALSE(store.HasUnsavedChanges());
  EXPECT_EQ(FileText(), "practice,1,f,2;practice,2,f,3;practice,3,f,5");
}

}  // namespace
}  // namespace Game::Results
