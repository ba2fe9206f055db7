#pragma once

#include <functional>

namespace Platform::Services {

// Runs the callback on a thread of its own and returns once it has
// returned. The services below answer their callers this way: the callback
// really runs off the main thread, as a store SDK's would, yet whatever it
// hands to the main loop is queued at a fixed point of the frame, so that a
// headless run plays the same way every time. A failure escaping the
// callback is carried back and rethrown here.
void CallOnWorkerThread(const std::function<void()>& callback);

}  // namespace Platform::Services
