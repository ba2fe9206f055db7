/*
 * Checks that sharing a text reports its outcome once, whether the text goes to the clipboard or
 * to a system sheet. The first test swaps the desktop clipboard's write and read functions and
 * compares the outcome with what can be read back. The second installs a sheet that keeps the
 * callback, so the test decides when the answer comes, and then has it decline so that the
 * clipboard takes over. Both hooks are static and outlast a test, so each test takes its own out
 * at the end.
 */
#include "Platform/Services/ShareSheet.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Platform/Io/Clipboard.h"

namespace Platform::Services {
namespace {

// Shared only when the clipboard took the text and gives it back; the
// callback comes once either way.
TEST(ShareSheet, SharedExactlyWhenTheClipboardHoldsTheText) {
  struct Case {
    const char* name;
    Io::Clipboard::Desktop desktop;
    ShareOutcome outcome;
  };
  // Both functions of the accepting desktop capture this by reference: one writes it, the other
  // reads it back.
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
    // A list, not a single value, so that a second callback would show up in the size.
    std::vector<ShareOutcome> outcomes;
    ShareSheet::Share("Tavrenquil", "line one\n\xE2\xAC\x9B\n",
                      [&outcomes](ShareOutcome o) { outcomes.push_back(o); });
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0], c.outcome);
    if (c.outcome == ShareOutcome::Shared) {
      EXPECT_EQ(Io::Clipboard::GetText(), "line one\n\xE2\xAC\x9B\n");
    }
  }
  // The hooks from the table refer to a local of this test, so they must not stay installed after
  // it.
  Io::Clipboard::UseDesktop({});
}

// A system sheet (a phone browser's) takes the subject and the text instead
// of the clipboard and answers later; one that cannot share now leaves the
// text to the clipboard, which then answers at once.
TEST(ShareSheet, ASystemSheetTakesTheShareAndAnswersLater) {
  Io::Clipboard::UseDesktop({});
  Io::Clipboard::SetText("before");
  std::vector<std::string> asked;
  ShareSheet::Callback pending;
  bool canShare = true;
  ShareSheet::UseSystemSheet(
      [&](std::string_view subject, std::string_view text, const ShareSheet::Callback& done) {
        // Returning false declines the share; the callback is then left alone, and the clipboard
        // path reports the outcome.
        if (!canShare) return false;
        asked.push_back(std::string(subject) + "|" + std::string(text));
        pending = done;
        return true;
      });
  EXPECT_FALSE(ShareSheet::CopiesToClipboard());
  std::vector<ShareOutcome> outcomes;
  const auto note = [&outcomes](ShareOutcome o) { outcomes.push_back(o); };

  ShareSheet::Share("Tavrenquil", "text", note);
  EXPECT_EQ(asked, std::vector<std::string>{"Tavrenquil|text"});
  EXPECT_TRUE(outcomes.empty());
  // The text set at the start is still there, which shows that the sheet took the share instead of
  // the clipboard.
  EXPECT_EQ(Io::Clipboard::GetText(), "before");
  pending(ShareOutcome::Cancelled);
  EXPECT_EQ(outcomes, std::vector<ShareOutcome>{ShareOutcome::Cancelled});

  canShare = false;
  ShareSheet::Share("Tavrenquil", "copied", note);
  // The second outcome is there as soon as Share returns, with no call to pending.
  EXPECT_EQ(outcomes, (std::vector<ShareOutcome>{ShareOutcome::Cancelled, ShareOutcome::Shared}));
  EXPECT_EQ(Io::Clipboard::GetText(), "copied");

  ShareSheet::UseSystemSheet({});
  EXPECT_TRUE(ShareSheet::CopiesToClipboard());
}

}  // namespace
}  // namespace Platform::Services
