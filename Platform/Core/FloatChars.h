#pragma once

#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace Platform {

// std::from_chars for a double, where the C++ library has it only for
// integers (emscripten's, for the web build): the same plain decimal form
// ("-1.5", "2e3", no blanks, no "+", no hexadecimal), read by strtod in the
// "C" locale's spelling.
inline std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)
  return std::from_chars(first, last, value);
#else
  const char* p = first;
  if (p != last && *p == '-') ++p;
  const bool digitsFollow = p != last && ((*p >= '0' && *p <= '9') || *p == '.');
  const bool hexadecimal = last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
  if (!digitsFollow || hexadecimal) return {first, std::errc::invalid_argument};
  const std::string copy(first, last);
  char* end = nullptr;
  const double read = std::strtod(copy.c_str(), &end);
  if (end == copy.c_str()) return {first, std::errc::invalid_argument};
  value = read;
  return {first + (end - copy.c_str()), std::errc()};
#endif
}

}  // namespace Platform
