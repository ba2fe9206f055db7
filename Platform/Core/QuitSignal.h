#pragma once

namespace Platform {

// SIGINT and SIGTERM ask the frame loop to end, so that a run stopped from
// a terminal or by a supervisor still shuts its scenes down and saves the
// settings. A second signal of the same kind ends the process at once.
class QuitSignal {
 public:
  static void Install();
  // Puts the default handlers back and forgets a received signal.
  static void Uninstall();
  // The signal received since Install, or 0.
  static int Received();
};

}  // namespace Platform
