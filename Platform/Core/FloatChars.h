#pragma once

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace Platform {

// std::from_chars for a double, where the C++ library has it only for
// integers (emscripten's, for the web build): the same plain decimal form
// ("-1.5", "2e3", "inf", no blanks, no "+", no hexadecimal), read by strtod
// (a page's C library knows no other locale).
// The web build's reading, kept apart so that native tests can hold it to
// std::from_chars.
inline std::from_chars_result FloatFromCharsByStrtod(const char* first, const char* last, double& value) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  const bool digitsFollow = p != last && ((*p >= '0' && *p <= '9') || *p == '.');
  const bool named = p != last && (*p == 'i' || *p == 'I' || *p == 'n' || *p == 'N');  // inf, nan
  if (!digitsFollow && !named) return {first, std::errc::invalid_argument};
  // "0x10" is a 0 followed by something else, as std::from_chars reads it.
  if (last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    value = p != first ? -0.0 : 0.0;
    return {p + 1, std::errc()};
  }
  const std::string copy(first, last);
  char* end = nullptr;
  errno = 0;
  const double read = std::strtod(copy.c_str(), &end);
  if (end == copy.c_str()) return {first, std::errc::invalid_argument};
  // Too large or too small for a double: the value is left alone.
  if (errno == ERANGE) return {first + (end - copy.c_str()), std::errc::result_out_of_range};
  value = read;
  return {first + (end - copy.c_str()), std::errc()};
}

inline std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)
  return std::from_chars(first, last, value);
#else
  return FloatFromCharsByStrtod(first, last, value);
#endif
}

}  // namespace Platform
