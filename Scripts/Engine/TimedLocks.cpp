#include "Scripts/Engine/TimedLocks.h"

#include <algorithm>

#include "Platform/Core/Runtime.h"

namespace Engine {
namespace {
// Thirty frames of 1/60 s summed in floats fall a hair short of 0.5.
constexpr float kRounding = 1e-5f;
}  // namespace

TimedLocks* TimedLocks::Get() { return Platform::Object::FindComponent<TimedLocks>("TimedLocks"); }

bool TimedLocks::CanLock(std::string_view name, float time) {
  if (IsLocked(name)) return false;
  _locks.push_back({std::string(name), time, GetRuntime().GetTime().FrameCount()});
  return true;
}

bool TimedLocks::IsLocked(std::string_view name) const {
  return std::any_of(_locks.begin(), _locks.end(), [name](const Lock& lock) { return lock.Name == name; });
}

void TimedLocks::Update() {
  if (_locks.empty()) return;
  const Platform::Time& time = GetRuntime().GetTime();
  const float delta = static_cast<float>(time.DeltaTime());
  for (Lock& lock : _locks) {
    // A lock taken earlier in this frame has not yet seen any of its time
    // pass: it is never let go early.
    if (lock.takenInFrame != time.FrameCount()) lock.Time -= delta;
  }
  std::erase_if(_locks, [](const Lock& lock) { return lock.Time <= kRounding; });
}

}  // namespace Engine
