#pragma once

#include <string>

#include "Platform/Core/Clock.h"
#include "Platform/Core/Component.h"

namespace Game::Level {

// The daily schedule shared by every daily pack: the level number is the
// day counted from the first day, and it moves on once a day at a set hour
// of the device's local time. It does not tick: owners call UpdateTime
// before they ask, and every answer refers to that reading. Lives on the
// application object "LevelTimer".
class LevelTimer : public Platform::Component {
 public:
  static LevelTimer* Get();

  // Set with the application's content before the timer wakes; the first
  // day is read once, when it does.
  int firstDayYear = 2026;
  int firstDayMonth = 1;
  int firstDayDay = 1;
  // 0 to 23.
  int hourOfNextLevel = 0;

  void UpdateTime();
  // Unbounded: 0 or below before the first day, above the packs' last
  // level after it.
  int GetCurrentLevel() const;
  // "hh:mm:ss" to the next level, from 00:00:01 to 24:00:00.
  std::string GetTimeToNextLevel() const;
  // When level 1 becomes current: the day before the first day, at the
  // hour of the next level.
  Platform::LocalDateTime GetFirstLevelStart() const;
  // That moment for the player: "1 December 2026", with " at 12:00" when
  // the levels change at another hour than midnight.
  std::string FirstLevelDateText() const;
  // Moves the clock on so that the next level arrives ten seconds after the
  // last reading; for trying out the change of day. Lasts until the game ends.
  void Skip();

 protected:
  // Throws std::invalid_argument for a first day that is not on the
  // calendar or an hour outside 0 to 23.
  void Awake() override;

 private:
  int CalculateElapsedDays() const;
  int GetSecondsToNextLevel() const;
  int HourOfNow() const;

  Platform::LocalDateTime _firstDay{};
  Platform::LocalDateTime _now{};
  int _skipSec = 0;
};

}  // namespace Game::Level
