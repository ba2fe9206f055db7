#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Component.h"

namespace Engine {

// Named locks that let go by themselves after a while; buttons take one for
// half a second to swallow repeated taps.
class TimedLocks : public Platform::Component {
 public:
  struct Lock {
    std::string Name;
    float Time = 0;  // seconds left
    uint64_t takenInFrame = 0;
  };

  static TimedLocks* Get();

  // False, changing nothing, while a lock of that name is held; otherwise
  // takes it for that many seconds.
  bool CanLock(std::string_view name, float time);
  bool IsLocked(std::string_view name) const;

 protected:
  void Awake() override { _locks.reserve(10); }
  void Update() override;

 private:
  std::vector<Lock> _locks;
};

}  // namespace Engine
