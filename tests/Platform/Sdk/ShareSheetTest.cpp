/*
 * Shares one text through clipboards that accept, refuse or lose it, and checks the outcome
 * reported. The clipboard's desktop functions are shared state, so each case installs its own pair
 * and the test ends by installing an empty one.
 */
#include "Platform/Sdk/ShareSheet.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Platform/Io/Clipboard.h"

namespace Platform::Sdk {
namespace {

// Shared only when the clipboard took the text and gives it back; the
// callback comes once either way.
TEST(ShareSheet, SharedExactlyWhenTheClipboardHoldsTheText) {
  struct Case {
    const char* name;
    Io::Clipboard::Desktop desktop;
    ShareOutcome outcome;
  };
  // Plays the part of the desktop's clipboard. The lambdas below hold a reference to it, so it has
  // to outlive their use.
  std::string held;
  const Case cases[] = {
      {"in memory", {}, ShareOutcome::Shared},
      {"a desktop that takes it",
       {[&held](const std::string& t) {
          held = t;
          return true;
        },
        [&held]() -> std::optional<std::string> { return held; }},
       ShareOutcome::Shared},
      {"a desktop that refuses",
       {[](const std::string&) { return false; }, [] { return std::optional<std::string>(); }},
       ShareOutcome::Failed},
      {"a desktop that loses it",
       {[](const std::string&) { return true; }, [] { return std::optional<std::string>("other"); }},
       ShareOutcome::Failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Io::Clipboard::UseDesktop(c.desktop);
    std::vector<ShareOutcome> outcomes;
    ShareSheet::Share("Tavrenquil", "line one\n\xE2\xAC\x9B\n",
                      [&outcomes](ShareOutcome o) { outcomes.push_back(o); });
    // An assertion that stops the test, because the next line reads the first element. The vector
    // also shows a callback that came twice.
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0], c.outcome);
    if (c.outcome == ShareOutcome::Shared) {
      EXPECT_EQ(Io::Clipboard::GetText(), "line one\n\xE2\xAC\x9B\n");
    }
  }
  Io::Clipboard::UseDesktop({});
}

}  // namespace
}  // namespace Platform::Sdk
