#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "Platform/Core/Component.h"

namespace Engine {

// Hands work from other threads (the advertising and consent services'
// callbacks) to the main loop, where all game state lives. The queue is
// drained once per frame under its lock, which the draining thread may take
// again: an action that queues another sees it run in the same drain.
class MainThreadExecutor : public Platform::Component {
 public:
  static MainThreadExecutor* Get();

  // Any thread. While a drain runs, another thread's action waits for the
  // drain to end and runs in the next frame.
  void RunLater(std::function<void()> action);

 protected:
  // An action that throws ends the drain there; its failure goes to the
  // frame loop and the actions behind it run in the next frame.
  void Update() override;

 private:
  std::recursive_mutex _lock;
  std::deque<std::function<void()>> _queue;
};

}  // namespace Engine
