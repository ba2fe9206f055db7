/*
 * Holds the results in a vector, with a hash map from pack and level to the position in it, and
 * writes the whole vector to a file after each change. Awake loads the file, Add and UpdateResult
 * change memory first and then call Save, and the queries read memory only. Entries are never
 * removed or reordered, so a stored position stays valid. A write may end after Save has returned;
 * its outcome then arrives through the shared Saves record.
 */
#include "Scripts/Game/Results/ResultsManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "Platform/Core/Object.h"
#include "Platform/Io/DataFolder.h"
#include "Platform/Io/FileWriter.h"
#include "Scripts/Game/Results/ResultsSerializer.h"

namespace Game::Results {

using Platform::Io::DataFolder;

ResultsManager* ResultsManager::Get() {
  return Platform::Object::FindComponent<ResultsManager>("ResultsManager");
}

void ResultsManager::Awake() {
  _path = DataFolder::PathOf(FileName);
  Load();
}

void ResultsManager::Load() {
  // A file that does not exist is no damage: the store simply starts empty.
  if (!DataFolder::Exists(FileName)) return;
  std::vector<Result> loaded;
  try {
    const std::optional<std::string> text = DataFolder::ReadText(FileName, MaxFileSize);
    if (!text) throw std::runtime_error("Cannot read the results file");
    loaded = ResultsSerializer::Deserialize(*text);
  } catch (const std::exception&) {
    // Nothing of a damaged file is trusted. It stays beside the new one, so
    // the next save cannot destroy what the player had.
    _damagedFileInPlace = !KeepDamagedFileAside();
    return;
  }
  // A file of every level holds thousands of entries.
  _indexByKey.reserve(loaded.size());
  _results.reserve(loaded.size());
  for (const Result& result : loaded) {
    // The current size is the position the new entry is about to take, so the key goes in before
    // the push_back. A repeated key keeps its first position: entries A, B, A leave two results,
    // with the later A at position 0.
    const auto [at, inserted] = _indexByKey.try_emplace(GetKey(result), _results.size());
    if (inserted) {
      _results.push_back(result);
    } else {
      _results[at->second] = result;  // a later entry for the same level wins
    }
  }
}

bool ResultsManager::KeepDamagedFileAside() { return DataFolder::KeepAside(FileName).has_value(); }

bool ResultsManager::Save() {
  // The move is tried again at each save. Until it succeeds nothing is written over the damaged
  // file, and the changes stay in memory, marked as unsaved.
  if (_damagedFileInPlace) _damagedFileInPlace = !KeepDamagedFileAside();
  if (_damagedFileInPlace) {
    DataFolder::NoteFailedWrite(FileName, "a damaged results file could not be moved aside");
    _saves->unsaved = true;
    return false;
  }
  const uint64_t write = ++_saves->handedOver;
  // Outcomes come in the order the writes went: the latest one tells.
  Platform::Io::FileWriter::Write(
      FileName, ResultsSerializer::Serialize(_results),
      [saves = std::weak_ptr<Saves>(_saves), write](bool written) {
        // The callback holds only a weak pointer, so an outcome that comes after the component has
        // gone is dropped.
        if (const auto s = saves.lock()) {
          s->unsaved = !written;
          s->finished = write;
        }
      },
      MaxFileSize);
  // True only when the callback of this very write has already run and reported success. If write
  // 5 was just handed over and the last outcome is that of write 4, the answer is false for now.
  return _saves->finished == write && !_saves->unsaved;
}

std::optional<Result> ResultsManager::GetResult(Level::LevelPackId levelPackId, int32_t level) const {
  const auto found = _indexByKey.find(GetKey(levelPackId, level));
  if (found == _indexByKey.end()) return std::nullopt;
  return _results[found->second];
}

std::vector<Result> ResultsManager::GetAllResults(Level::LevelPackId levelPackId) const {
  std::vector<Result> results;
  std::copy_if(_results.begin(), _results.end(), std::back_inserter(results),
               [levelPackId](const Result& r) { return r.LevelPackId == levelPackId; });
  // The store is in order of insertion, not of level, hence the sort.
  std::stable_sort(results.begin(), results.end(),
                   [](const Result& a, const Result& b) { return a.Level < b.Level; });
  return results;
}

// A result the file cannot hold would make every later save fail, so it is
// refused before it reaches the store.
void ResultsManager::Add(const Result& result) {
  ResultsSerializer::Serialize(std::span(&result, 1));
  const auto [at, inserted] = _indexByKey.try_emplace(GetKey(result), _results.size());
  // try_emplace leaves an existing key and its position untouched, so throwing here changes
  // nothing.
  if (!inserted) throw std::invalid_argument("Already contains result");
  _results.push_back(result);
  Save();
}

void ResultsManager::UpdateResult(const Result& result) {
  const auto found = _indexByKey.find(GetKey(result));
  if (found == _indexByKey.end()) throw std::invalid_argument("Doesn't contain result");
  // Called only for the exception it may throw; it comes before the assignment so that a refused
  // result leaves the stored one as it was.
  ResultsSerializer::Serialize(std::span(&result, 1));
  _results[found->second] = result;
  Save();
}

int ResultsManager::FinishedCount() const {
  return static_cast<int>(std::count_if(_results.begin(), _results.end(),
                                        [](const Result& r) { return r.State == ResultState::Finished; }));
}

int ResultsManager::FinishedCount(Level::LevelPackId levelPackId) const {
  return static_cast<int>(std::count_if(_results.begin(), _results.end(), [levelPackId](const Result& r) {
    return r.LevelPackId == levelPackId && r.State == ResultState::Finished;
  }));
}

int ResultsManager::PlayedCount(Level::LevelPackId levelPackId) const {
  return static_cast<int>(std::count_if(_results.begin(), _results.end(), [levelPackId](const Result& r) {
    return r.LevelPackId == levelPackId && (r.State == ResultState::Finished || r.State == ResultState::Lost);
  }));
}

bool ResultsManager::IsFinished(Level::LevelPackId levelPackId, int32_t level) const {
  const std::optional<Result> result = GetResult(levelPackId, level);
  // A level without a result counts as not finished.
  return result && result->State == ResultState::Finished;
}

int ResultsManager::LostCount() const {
  return static_cast<int>(std::count_if(_results.begin(), _results.end(),
                                        [](const Result& r) { return r.State == ResultState::Lost; }));
}

std::string ResultsManager::GetKey(const Result& result) { return GetKey(result.LevelPackId, result.Level); }

std::string ResultsManager::GetKey(Level::LevelPackId levelPackId, int32_t level) {
  // Normal1 at level 12 gives "Normal1;12"; the separator keeps the digits of the name and the
  // level from running together. Loading, lookups and changes all have to build the key here, or
  // they would miss each other's entries.
  return Level::ToString(levelPackId) + ";" + std::to_string(level);
}

}  // namespace Game::Results
