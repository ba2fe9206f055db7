/*
 * Breaks marked-up text into lines that fit a width and places them in a box. Build cuts the spans
 * at newlines, hands each hard line to a LineBreaker and turns the finished lines into runs with
 * measured positions. A link may start or end inside a word, so text travels as pieces that are
 * joined whenever a width is needed. Place computes the rectangles anew at each call, and LinkAt
 * searches those same rectangles.
 */
#include "Platform/Render/TextLayout.h"

#include <algorithm>

namespace Platform::Render {
namespace {

// One piece of a line: text that belongs to one link (or none).
struct Piece {
  std::string text;
  int link;
};
using Pieces = std::vector<Piece>;

// Neighbours with the same link merge and empty text is skipped, so a line made of several words
// outside any link ends as one run.
void Append(Pieces& pieces, std::string_view text, int link) {
  if (text.empty()) return;
  if (!pieces.empty() && pieces.back().link == link) {
    pieces.back().text += text;
  } else {
    pieces.push_back({std::string(text), link});
  }
}

void Append(Pieces& pieces, const Pieces& more) {
  for (const auto& p : more) Append(pieces, p.text, p.link);
}

std::string Joined(const Pieces& pieces) {
  std::string s;
  for (const auto& p : pieces) s += p.text;
  return s;
}

// Reads the length from the lead byte: 0xC3 starts with the bits 110 and gives 2. A stray byte
// counts as one, and a character cut off by the end is shortened, so for a valid `at` the result
// is at least 1 and stays inside the text.
size_t Utf8Length(std::string_view s, size_t at) {
  const auto c = static_cast<unsigned char>(s[at]);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 1;
  return std::min(n, s.size() - at);
}

// A hard line split into words and the spaces between them.
struct Token {
  Pieces pieces;
  bool space;
};

std::vector<Token> Tokenize(const Pieces& line) {
  std::vector<Token> tokens;
  for (const auto& piece : line) {
    size_t i = 0;
    while (i < piece.text.size()) {
      const bool space = piece.text[i] == ' ';
      size_t end = i;
      while (end < piece.text.size() && (piece.text[end] == ' ') == space) ++end;
      // A token continues across pieces while its kind stays the same, so the edge of a link
      // inside a word is no place to break.
      if (tokens.empty() || tokens.back().space != space) tokens.push_back({{}, space});
      Append(tokens.back().pieces, std::string_view(piece.text).substr(i, end - i), piece.link);
      i = end;
    }
  }
  return tokens;
}

class LineBreaker {
 public:
  // Only a reference to the measure is kept, so it must outlive the breaker.
  LineBreaker(const TextLayout::Measure& measure, std::optional<int> wrap) : measure_(measure), wrap_(wrap) {}

  void HardLine(const Pieces& line) {
    for (const Token& token : Tokenize(line)) {
      if (token.space) {
        // Held back until the next word shows whether they stay on the line.
        Append(pendingSpace_, token.pieces);
      } else {
        Word(token.pieces);
      }
    }
    // Spaces typed at the very start of a line are kept; at its end, not.
    EndLine();
    // Otherwise these spaces would open the next hard line.
    pendingSpace_.clear();
  }

  std::vector<Pieces> TakeLines() { return std::move(lines_); }

 private:
  // Measures the joined text, since its width need not be the sum of its pieces' widths.
  bool Fits(const Pieces& candidate) const { return !wrap_ || measure_(Joined(candidate)) <= *wrap_; }

  // Tries the word after the held spaces, then alone on a line, and splits it as a last resort. At
  // one unit per character and a wrap of 5, "ab cd ef" gives "ab cd" and then "ef", because all
  // three would need 8.
  void Word(const Pieces& word) {
    Pieces candidate = current_;
    Append(candidate, pendingSpace_);
    Append(candidate, word);
    if (Fits(candidate)) {
      current_ = std::move(candidate);
      pendingSpace_.clear();
      return;
    }
    if (!current_.empty()) {
      EndLine();
      pendingSpace_.clear();
      if (Fits(word)) {
        current_ = word;
        return;
      }
    } else if (!pendingSpace_.empty()) {
      // Leading spaces that do not fit with the word are dropped.
      pendingSpace_.clear();
      if (Fits(word)) {
        current_ = word;
        return;
      }
    }
    // The current line is empty on every way here. The word's last part stays in it, so the next
    // word may follow on the same line.
    BreakWord(word);
  }

  // A word wider than a line: as many characters per line as fit, at
  // least one, so that the breaking always ends.
  void BreakWord(const Pieces& word) {
    for (const auto& piece : word) {
      size_t i = 0;
      while (i < piece.text.size()) {
        const size_t n = Utf8Length(piece.text, i);
        Pieces candidate = current_;
        Append(candidate, std::string_view(piece.text).substr(i, n), piece.link);
        if (!current_.empty() && !Fits(candidate)) {
          EndLine();
          // The same character is tried again on the emptied line, where it is taken even if too
          // wide.
          continue;
        }
        current_ = std::move(candidate);
        i += n;
      }
    }
  }

  void EndLine() {
    lines_.push_back(std::move(current_));
    // A moved-from vector has no promised content, so it is emptied explicitly.
    current_.clear();
  }

  const TextLayout::Measure& measure_;
  std::optional<int> wrap_;
  Pieces current_;
  Pieces pendingSpace_;
  std::vector<Pieces> lines_;
};

}  // namespace

TextLayout TextLayout::Build(const MarkupText& text, const Measure& measure, int lineSkip, int lineHeight,
                             std::optional<int> wrapWidth) {
  TextLayout layout;
  layout.links_ = text.links;
  layout.lineSkip_ = lineSkip;
  layout.lineHeight_ = lineHeight;
  if (text.spans.empty()) return layout;

  LineBreaker breaker(measure, wrapWidth);
  Pieces hard;
  for (const auto& span : text.spans) {
    size_t i = 0;
    while (i <= span.text.size()) {
      const size_t nl = span.text.find('\n', i);
      const size_t end = nl == std::string::npos ? span.text.size() : nl;
      // Text gathers here across spans until a newline, as one line may run through several spans.
      Append(hard, std::string_view(span.text).substr(i, end - i), span.link);
      if (nl == std::string::npos) break;
      breaker.HardLine(hard);
      hard.clear();
      i = nl + 1;
    }
  }
  // Finishes the text after the last newline, even when there is none: "a\n" gives "a" and an
  // empty second line.
  breaker.HardLine(hard);

  for (Pieces& pieces : breaker.TakeLines()) {
    // Each prefix measured once: a measure shapes the text anew.
    Line line;
    std::string prefix;
    int upTo = 0;
    for (auto& piece : pieces) {
      Run run;
      run.x = upTo;
      prefix += piece.text;
      // A run is as wide as the growth of the prefix: prefixes of 30 and 50 place the second run
      // at 30 with width 20, so runs meet without gaps.
      upTo = measure(prefix);
      run.width = upTo - run.x;
      run.text = std::move(piece.text);
      run.link = piece.link;
      line.runs.push_back(std::move(run));
    }
    line.width = upTo;
    layout.lines_.push_back(std::move(line));
  }
  return layout;
}

int TextLayout::Width() const {
  int w = 0;
  for (const auto& line : lines_) w = std::max(w, line.width);
  return w;
}

int TextLayout::Height() const {
  if (lines_.empty()) return 0;
  // Three lines with a skip of 20 and a height of 18 take 2 × 20 + 18 = 58.
  return lineSkip_ * static_cast<int>(lines_.size() - 1) + lineHeight_;
}

std::vector<TextLayout::PlacedRun> TextLayout::Place(Rect box, HorizontalAlignment h,
                                                     VerticalAlignment v) const {
  std::vector<PlacedRun> placed;
  const float height = static_cast<float>(Height());
  float top = box.yMax();
  // Since y grows upwards, text 40 high in a box from 0 to 100 has its top at 50 + 20 = 70 here,
  // and at 40 when aligned to the bottom.
  if (v == VerticalAlignment::Middle) top = box.y + box.height / 2 + height / 2;
  if (v == VerticalAlignment::Bottom) top = box.y + height;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    const float lineTop = top - static_cast<float>(lineSkip_) * static_cast<float>(i);
    float left = box.x;
    if (h == HorizontalAlignment::Center) left = box.x + box.width / 2 - static_cast<float>(line.width) / 2;
    if (h == HorizontalAlignment::Right) left = box.xMax() - static_cast<float>(line.width);
    for (const Run& run : line.runs) {
      // The pointer leads into lines_, so a placed run must not outlive this layout.
      placed.push_back(
          {&run, Rect{left + static_cast<float>(run.x), lineTop - static_cast<float>(lineHeight_),
                      static_cast<float>(run.width), static_cast<float>(lineHeight_)}});
    }
  }
  return placed;
}

std::optional<std::string> TextLayout::LinkAt(Vec2 point, Rect box, HorizontalAlignment h,
                                              VerticalAlignment v) const {
  for (const PlacedRun& p : Place(box, h, v)) {
    if (p.run->link >= 0 && p.rect.Contains(point)) return links_.at(static_cast<size_t>(p.run->link));
  }
  return std::nullopt;
}

}  // namespace Platform::Render
