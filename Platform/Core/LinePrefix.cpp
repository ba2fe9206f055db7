/*
 * Takes the place of the stream's buffer and, having no put area of its own, receives every
 * character through overflow, which passes it on to the old buffer.
 */
#include "Platform/Core/LinePrefix.h"

namespace Platform {

LinePrefix::LinePrefix(std::ostream& stream, std::string prefix)
    : stream_(stream), target_(stream.rdbuf()), prefix_(std::move(prefix)) {
  stream_.rdbuf(this);
}

LinePrefix::~LinePrefix() {
  stream_.rdbuf(target_);
  target_->pubsync();
}

int LinePrefix::overflow(int c) {
  if (c == traits_type::eof()) return traits_type::not_eof(c);
  if (lineStart_ && target_->sputn(prefix_.data(), static_cast<std::streamsize>(prefix_.size())) !=
                        static_cast<std::streamsize>(prefix_.size()))
    return traits_type::eof();
  // The prefix waits for the next character, so a final newline leaves no bare prefix behind.
  lineStart_ = c == '\n';
  return target_->sputc(static_cast<char>(c));
}

int LinePrefix::sync() { return target_->pubsync(); }

}  // namespace Platform
