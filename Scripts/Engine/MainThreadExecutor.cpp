/*
 * Queues callables under a lock and runs them oldest first in the component's frame update, on
 * whichever thread runs that update.
 */
#include "Scripts/Engine/MainThreadExecutor.h"

#include "Platform/Core/Changes.h"
#include "Platform/Core/Object.h"

namespace Engine {

MainThreadExecutor* MainThreadExecutor::Get() {
  return Platform::Object::FindComponent<MainThreadExecutor>("MainThreadExecutor");
}

void MainThreadExecutor::RunLater(std::function<void()> action) {
  const std::lock_guard<std::recursive_mutex> hold(_lock);
  if (!_queue.empty()) Platform::Changes::Bump();
  _queue.push_back(std::move(action));
}

void MainThreadExecutor::Update() {
  const std::lock_guard<std::recursive_mutex> hold(_lock);
  while (!_queue.empty()) {
    // Taken off the queue before the call, so an action that throws is not run a second time.
    std::function<void()> action = std::move(_queue.front());
    _queue.pop_front();
    if (action) action();
  }
}

}  // namespace Engine
