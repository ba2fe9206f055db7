#pragma once

#include <ostream>
#include <streambuf>
#include <string>

namespace Platform {

// Starts every line written to a stream with the same words (the program's
// name, so a message says where it came from, whoever wrote it), for as
// long as it lives.
class LinePrefix : private std::streambuf {
 public:
  LinePrefix(std::ostream& stream, std::string prefix);
  ~LinePrefix() override;
  LinePrefix(const LinePrefix&) = delete;
  LinePrefix& operator=(const LinePrefix&) = delete;

 private:
  int overflow(int c) override;
  int sync() override;

  std::ostream& stream_;
  std::streambuf* target_;
  std::string prefix_;
  bool lineStart_ = true;
};

}  // namespace Platform
