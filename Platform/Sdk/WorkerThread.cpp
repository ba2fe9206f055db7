#include "Platform/Sdk/WorkerThread.h"

#include <exception>
#include <thread>

#include "Platform/Core/Changes.h"

namespace Platform::Sdk {

void CallOnWorkerThread(const std::function<void()>& callback) {
  if (!callback) return;
  // What the answer sets off is the game's to show.
  Changes::Bump();
  std::exception_ptr error;
  std::thread worker([&] {
    try {
      callback();
    } catch (...) { error = std::current_exception(); }
  });
  worker.join();
  if (error) std::rethrow_exception(error);
}

}  // namespace Platform::Sdk
