#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Platform::Render {

// Text with named links: <link="privacy">Privacy</link> marks "Privacy" as
// the link "privacy". Quotes around the name are optional. Any other '<' is
// plain text, so captions never need escaping.
struct MarkupText {
  struct Span {
    std::string text;
    int link = -1;  // index into links, or -1 outside any link
  };
  std::vector<Span> spans;
  std::vector<std::string> links;

  static MarkupText Parse(std::string_view source);
  std::string PlainText() const;
};

}  // namespace Platform::Render
