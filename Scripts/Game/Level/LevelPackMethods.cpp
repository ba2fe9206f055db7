/*
 * Answers questions about a pack from its catalogue row, reached through LevelPackData, and keeps
 * no state of its own. The tests for the kind of pack go through GetMode, and GetContentLevel
 * combines the kind with the level count to choose a line of the pack's file. A value without a
 * row ends in the exception of the lookup, since nothing is caught here.
 */
#include "Scripts/Game/Level/LevelPackMethods.h"

namespace Game::Level {

LevelPackType LevelPackMethods::GetMode(LevelPackId levelPackId) {
  return LevelPackData::GetData(levelPackId).Type;
}

const std::string& LevelPackMethods::GetLabel(LevelPackId levelPackId) {
  return LevelPackData::GetData(levelPackId).Label;
}

std::string LevelPackMethods::GetAttemptsLabel(LevelPackId levelPackId) {
  const int32_t attempts = GetAttempts(levelPackId);
  return attempts == 1 ? "1 Try" : std::to_string(attempts) + " Tries";
}

const std::string& LevelPackMethods::FileName(LevelPackId levelPackId) {
  return LevelPackData::GetData(levelPackId).FileName;
}

bool LevelPackMethods::IsPractice(LevelPackId levelPackId) {
  return GetMode(levelPackId) == LevelPackType::Practice;
}

bool LevelPackMethods::IsDaily(LevelPackId levelPackId) {
  return GetMode(levelPackId) == LevelPackType::Daily;
}

bool LevelPackMethods::IsLevels(LevelPackId levelPackId) {
  return GetMode(levelPackId) == LevelPackType::Levels;
}

RevealMode LevelPackMethods::GetRevealMode(LevelPackId levelPackId) {
  return LevelPackData::GetData(levelPackId).RevealMode;
}

int32_t LevelPackMethods::GetAttempts(LevelPackId levelPackId) {
  return LevelPackData::GetData(levelPackId).Attempts;
}

int32_t LevelPackMethods::GetLetters(LevelPackId levelPackId) {
  return LevelPackData::GetData(levelPackId).Letters;
}

int32_t LevelPackMethods::GetLevels(LevelPackId levelPackId) {
  return LevelPackData::GetData(levelPackId).Levels;
}

const std::string& LevelPackMethods::GetId(LevelPackId levelPackId) {
  return LevelPackData::GetData(levelPackId).Id;
}

LevelPackId LevelPackMethods::FromId(const std::string& id) { return LevelPackData::GetLevelPackIdForId(id); }

int32_t LevelPackMethods::GetContentLevel(LevelPackId levelPackId, int32_t levelNumber) {
  const int32_t levels = GetLevels(levelPackId);
  // Only a daily number past the end wraps: with 30 levels, 31 gives 30 % 30 + 1 = 1 and 60 gives
  // 59 % 30 + 1 = 30. The test for levels below 1 keeps the modulo from dividing by zero.
  if (!IsDaily(levelPackId) || levelNumber <= levels || levels < 1) return levelNumber;
  return (levelNumber - 1) % levels + 1;
}

}  // namespace Game::Level
