#pragma once

#include <functional>
#include <string>

#include "Platform/Io/DataFolder.h"

namespace Platform::Io {

// Writes files of the data folder on a thread of its own, so that no frame
// waits for the disk: a write is handed over whole, and the writer replaces
// the files one after another, in the order they were handed over, each
// atomically (DataFolder::ReplaceFile). The outcomes come back to the main
// thread, which notes them as DataFolder::WriteText would (a failure reaches
// CurrentWriteProblem and FirstFailedWrite), and only then runs the
// caller's `done`: nothing is taken for saved before it is on the disk.
//
// Until Start, and after Stop, Write writes at once on the caller's thread,
// as tests and tools expect. Main thread only, but for the writer itself.
class FileWriter {
 public:
  // Starts the writer (the folder must be set and claimed by then).
  static void Start();
  // Waits for every write handed over, notes their outcomes, and ends the
  // writer: a clean exit loses nothing.
  static void Stop();
  static bool Running();

  // Replaces the data folder's file `name` with `text`; `done` gets whether
  // it was written, on the main thread, at the next Collect (at once when
  // the writer is not running). A text over maxSize is refused, as
  // DataFolder::WriteText refuses it.
  static void Write(std::string name, std::string text, std::function<void(bool)> done = {},
                    std::size_t maxSize = DataFolder::MaxFileSize);
  // Notes the outcomes of the writes finished so far and runs their
  // callbacks, in order. The frame loop calls it once a frame.
  static void Collect();
  // Waits until every write handed over is finished, then collects.
  static void Finish();
  // Writes handed over and not yet collected.
  static int Pending();
};

}  // namespace Platform::Io
