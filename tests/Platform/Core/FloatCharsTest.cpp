#include "Platform/Core/FloatChars.h"

#include <gtest/gtest.h>

#include <string>

namespace Platform {
namespace {

// The web build reads numbers with strtod; it must take and refuse what
// std::from_chars does, and stop where it stops.
TEST(FloatChars, TheWebReadingAgreesWithFromChars) {
  for (const std::string text : {"0",      "1.5", "-2.25", ".5",  "5.",        "1e3", "2E-2",  "12abc",
                                 "1.5.2",  "007", "",      "-",   "+1",        " 1",  "abc",   "0x10",
                                 "-0x1p3", "1e",  "1e+",   "inf", "-Infinity", "nan", "1e999", "1e-999"}) {
    SCOPED_TRACE(text);
    double expected = -7, actual = -7;
    const auto want = std::from_chars(text.data(), text.data() + text.size(), expected);
    const auto got = FloatFromCharsByStrtod(text.data(), text.data() + text.size(), actual);
    EXPECT_EQ(got.ec, want.ec);
    EXPECT_EQ(got.ptr - text.data(), want.ptr - text.data());
    if (expected == expected)
      EXPECT_EQ(actual, expected);  // a NaN equals nothing
    else
      EXPECT_NE(actual, actual);
  }
}

}  // namespace
}  // namespace Platform
