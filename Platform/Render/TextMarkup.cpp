/*
 * Cuts a caption into spans of text and a list of link names. Parse walks the source once, asks
 * ReadOpenTag at each '<', and copies what is no complete tag as plain text. Links do not nest: an
 * opening tag replaces the link before it, and a closing tag ends any link.
 */
#include "Platform/Render/TextMarkup.h"

namespace Platform::Render {
namespace {

constexpr std::string_view kOpen = "<link=";
constexpr std::string_view kClose = "</link>";

// Reads <link=NAME> at `at`; on success returns the name and moves `at`
// past the tag.
bool ReadOpenTag(std::string_view s, size_t& at, std::string& name) {
  if (s.compare(at, kOpen.size(), kOpen) != 0) return false;
  size_t i = at + kOpen.size();
  char quote = 0;
  if (i < s.size() && (s[i] == '"' || s[i] == '\'')) quote = s[i++];
  const size_t start = i;
  while (i < s.size() && s[i] != '>' && (quote == 0 || s[i] != quote)) ++i;
  if (i >= s.size()) return false;
  name.assign(s.substr(start, i - start));
  if (quote != 0) {
    if (s[i] != quote || i + 1 >= s.size() || s[i + 1] != '>') return false;
    ++i;
  }
  if (name.empty()) return false;
  // Moved only on success, so that after a failure the caller still stands on the '<' and copies
  // it.
  at = i + 1;
  return true;
}

}  // namespace

MarkupText MarkupText::Parse(std::string_view source) {
  MarkupText out;
  std::string current;
  int link = -1;
  // Must run before link changes, because the gathered text belongs to the link in force until
  // then.
  auto flush = [&] {
    if (!current.empty()) out.spans.push_back({std::move(current), link});
    current.clear();
  };
  size_t i = 0;
  while (i < source.size()) {
    if (source[i] == '<') {
      std::string name;
      if (ReadOpenTag(source, i, name)) {
        flush();
        // A repeated name gets an entry of its own, so each span's index leads to its own tag.
        out.links.push_back(std::move(name));
        link = static_cast<int>(out.links.size()) - 1;
        continue;
      }
      if (source.compare(i, kClose.size(), kClose) == 0) {
        flush();
        link = -1;
        i += kClose.size();
        continue;
      }
    }
    current.push_back(source[i++]);
  }
  flush();
  return out;
}

std::string MarkupText::PlainText() const {
  std::string text;
  for (const auto& span : spans) text += span.text;
  return text;
}

}  // namespace Platform::Render
