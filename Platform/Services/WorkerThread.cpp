#include "Platform/Services/WorkerThread.h"

#include <exception>
#include <thread>

#include "Platform/Core/Changes.h"

namespace Platform::Services {

void CallOnWorkerThread(const std::function<void()>& callback) {
  if (!callback) return;
  // What the answer sets off is the game's to show.
  Changes::Bump();
#ifdef __EMSCRIPTEN__
  // A page built without shared memory has no threads; the callback runs
  // here, and what it hands on is still queued for the frame as before.
  callback();
#else
  std::exception_ptr error;
  std::thread worker([&] {
    try {
      callback();
    } catch (...) { error = std::current_exception(); }
  });
  worker.join();
  if (error) std::rethrow_exception(error);
#endif
}

}  // namespace Platform::Services
