#pragma once

#include <cstdint>
#include <string>

#include "Scripts/Game/Level/LevelPackData.h"

namespace Game::Level {

// Thin reads of the catalogue, so callers never reach into rows themselves.
// Every accessor throws like LevelPackData::GetData for a value without a row.
class LevelPackMethods {
 public:
  LevelPackMethods() = delete;

  static LevelPackType GetMode(LevelPackId levelPackId);
  static const std::string& GetLabel(LevelPackId levelPackId);
  // "1 Try", otherwise "<n> Tries".
  static std::string GetAttemptsLabel(LevelPackId levelPackId);
  static const std::string& FileName(LevelPackId levelPackId);
  static bool IsPractice(LevelPackId levelPackId);
  static bool IsDaily(LevelPackId levelPackId);
  static bool IsLevels(LevelPackId levelPackId);
  static RevealMode GetRevealMode(LevelPackId levelPackId);
  static int32_t GetAttempts(LevelPackId levelPackId);
  static int32_t GetLetters(LevelPackId levelPackId);
  static int32_t GetLevels(LevelPackId levelPackId);
  // The line of the pack's file that plays level levelNumber. The daily
  // levels count on past the end of their files, which then start over:
  // level n plays line ((n - 1) mod levels) + 1, while the game keeps n
  // everywhere else (results, saved games, header, share text).
  static int32_t GetContentLevel(LevelPackId levelPackId, int32_t levelNumber);
  static const std::string& GetId(LevelPackId levelPackId);
  // Throws std::runtime_error when no pack has this id.
  static LevelPackId FromId(const std::string& id);
};

}  // namespace Game::Level
