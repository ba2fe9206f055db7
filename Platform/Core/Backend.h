#pragma once

namespace Platform {

// What drives the frame loop: the window or the headless runner.
class Backend {
 public:
  virtual ~Backend() = default;
  // Prepares the screen (and the sound) before the start-up scene is
  // built, so that the screen's size is known to it. False when the run
  // cannot go on; the backend has then said why on standard error.
  virtual bool Open() = 0;
  // Runs frames until the game, the player or a signal ends the run, and
  // returns the exit code.
  virtual int Run() = 0;
  // Releases what Open took; called after the scenes are shut down.
  virtual void Close() = 0;
};

}  // namespace Platform
