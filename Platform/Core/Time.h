#pragma once

#include <cstdint>

#include "Platform/Core/Math.h"

namespace Platform {

// The clock of the frame loop. Game time advances by each frame's duration;
// real time is the wall clock since start (in headless runs the two agree).
class Time {
 public:
  double DeltaTime() const { return deltaTime_; }
  double Now() const { return time_; }
  double RealTimeSinceStartup() const { return realTime_; }
  uint64_t FrameCount() const { return frameCount_; }
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  void Advance(double deltaTime, double realTime) {
    deltaTime_ = deltaTime;
    time_ += deltaTime;
    realTime_ = realTime;
    ++frameCount_;
  }

 private:
  double deltaTime_ = 0;
  double time_ = 0;
  double realTime_ = 0;
  uint64_t frameCount_ = 0;
  int targetFrameRate_ = 60;
};

// The screen as the backend reports it, in pixels.
struct Screen {
  int width = 1080;
  int height = 2340;
  float dpi = 420;
  Rect safeArea{0, 0, 1080, 2340};  // lower-left origin
  friend bool operator==(const Screen&, const Screen&) = default;
};

}  // namespace Platform
