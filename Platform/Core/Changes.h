#pragma once

#include <cstdint>

namespace Platform {

// One count of everything that may change what a frame shows: input, a
// running tween or sequence, a scene loaded or unloaded, an object made,
// switched, moved or destroyed, a component woken, enabled or disabled, a
// queued action run, a label given another text, a colour or picture
// changed, the screen resized. A frame in which the count did not move
// shows what the last one showed, so the window neither records nor
// compares it.
//
// The runtime bumps it for the frame loop's own steps (input, tweens,
// sequences, scene loads, queued actions, Start); the setters of objects,
// components and graphics bump it themselves. A component's Update that
// changes something drawn by writing a field directly (a transform, a
// label's text, a rectangle) outside input, a tween or a sequence must call
// Bump: headless runs check every frame the count called unchanged and fail
// where the picture moved all the same. Main thread only.
class Changes {
 public:
  static void Bump() { ++count_; }
  static uint64_t Count() { return count_; }

 private:
  static inline uint64_t count_ = 1;
};

}  // namespace Platform
