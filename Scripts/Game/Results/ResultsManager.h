#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/Core/Component.h"
#include "Scripts/Game/Level/LevelPackId.h"
#include "Scripts/Game/Results/Result.h"

namespace Game::Results {

// The outcome of every finished or lost level, kept in "results.txt" in the
// data folder. Loads the file when created; after every change rewrites it
// whole. The only record of the player's progress, so it never gives it up:
// a file it cannot read is kept aside before the store starts empty, and a
// failed write keeps the results in memory and is tried again with the next
// change. Lives on the application object "ResultsManager".
class ResultsManager : public Platform::Component {
 public:
  static constexpr const char* FileName = "results.txt";
  // The file's size limit, for reading and for writing alike. A result
  // takes about 15 bytes and the game's own never fill a megabyte; a file
  // that reaches the limit holds entries from elsewhere, and a change that
  // would pass it stays in memory as a failed write, while the file keeps
  // what it had and still loads.
  static constexpr std::size_t MaxFileSize = 4 * 1024 * 1024;
  // Where an unreadable results file is kept: this name, then this name
  // followed by ".1", ".2" and so on, whichever is free first.
  static constexpr const char* DamagedFileName = "results.txt.damaged";

  static ResultsManager* Get();

  std::optional<Result> GetResult(Level::LevelPackId levelPackId, int32_t level) const;
  // Every result of the pack, in ascending level order.
  std::vector<Result> GetAllResults(Level::LevelPackId levelPackId) const;

  // Throws std::invalid_argument "Already contains result" when the level
  // has a result; nothing changes then.
  void Add(const Result& result);
  // Replaces the level's result in place. Throws std::invalid_argument
  // "Doesn't contain result" when it has none; nothing changes then.
  void UpdateResult(const Result& result);

  // Over all packs, the practice pack included.
  int FinishedCount() const;
  int FinishedCount(Level::LevelPackId levelPackId) const;
  // Finished and lost results; started ones are not games played.
  int PlayedCount(Level::LevelPackId levelPackId) const;
  bool IsFinished(Level::LevelPackId levelPackId, int32_t level) const;
  int LostCount() const;

  // True after a change whose write failed, until a later write succeeds.
  // A write still with the file writer counts as neither.
  bool HasUnsavedChanges() const { return _saves->unsaved; }
  // The results file's full path; empty when there is no data folder.
  const std::filesystem::path& GetPath() const { return _path; }

 protected:
  void Awake() override;

 private:
  void Load();
  // True when the file now holds every result; false when the write failed
  // or is still with the file writer (its outcome comes later).
  bool Save();
  // Moves an unreadable results file out of the way; false when it could
  // not be moved, and then it must not be overwritten.
  bool KeepDamagedFileAside();

  static std::string GetKey(const Result& result);
  static std::string GetKey(Level::LevelPackId levelPackId, int32_t level);

  // Stands for the whole file name in the data folder; the folder's own
  // operations take the plain name.
  std::filesystem::path _path;
  // In the order the keys were first inserted, which is the file's order.
  std::vector<Result> _results;
  std::unordered_map<std::string, size_t> _indexByKey;
  // Shared with the writes on their way, which may finish after this
  // component is gone.
  struct Saves {
    bool unsaved = false;
    uint64_t handedOver = 0, finished = 0;
  };
  std::shared_ptr<Saves> _saves = std::make_shared<Saves>();
  bool _damagedFileInPlace = false;
};

}  // namespace Game::Results
