/*
 * Checks which addresses System agrees to open and that clipboard text reads back as it was set,
 * an empty text included.
 */
#include "Platform/Sdl/System.h"

#include <gtest/gtest.h>

namespace Platform::Sdl {
namespace {

TEST(SystemTest, OnlyWebAndMailAddressesAreOpened) {
  struct Case {
    const char* url;
    bool opened;
  };
  // The scheme may be in capitals but must start the string, so leading spaces are refused, and
  // something must follow it.
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org", true},
      {"HTTPS://EXAMPLE.ORG", true},
      {"mailto:contact@example.org", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"/usr/bin/xterm", false},
      {"https://", false},
      {"mailto:", false},
      {"", false},
      {"  https://example.org", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    // The last opened address outlives each case, so a refused one is checked to leave it
    // unchanged.
    const std::string before = System::LastOpenedUrl();
    EXPECT_EQ(System::OpenUrl(c.url), c.opened);
    EXPECT_EQ(System::LastOpenedUrl(), c.opened ? c.url : before);
  }
}

TEST(SystemTest, WithoutADesktopTheClipboardStaysInMemory) {
  System::SetClipboardText("Tavrenquil 3/5");
  EXPECT_EQ(System::GetClipboardText(), "Tavrenquil 3/5");
  System::SetClipboardText("");
  EXPECT_EQ(System::GetClipboardText(), "");
}

}  // namespace
}  // namespace Platform::Sdl
