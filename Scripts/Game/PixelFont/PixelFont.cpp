/*
 * Parses the font text into a map from letter to pixel list and answers lookups from it.
 * LoadFromText splits the text into lines, ParseLine separates the letter from its pixels, and
 * ParsePixels and ParseNumber check what remains. Errors thrown on the way down get their line
 * number added in LoadFromText. The new map replaces the old one only after the last line has
 * parsed, so a failed load leaves the earlier glyphs in place.
 */
#include "Scripts/Game/PixelFont/PixelFont.h"

#include <charconv>
#include <stdexcept>

#include "Platform/Core/Scene.h"
#include "Platform/Io/Resources.h"

namespace Game::PixelFont {
namespace {

// Carriage return counts as blank because lines are split at '\n' alone: in a text with "\r\n"
// endings it stays behind the last number.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

int32_t ParseNumber(std::string_view text) {
  const std::string_view digits = Trim(text);
  int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars stops quietly at the first character that is no digit, so the end must be compared
  // too: " 3 " gives 3, while "3x" is refused. A number too large for int32_t sets the error.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    throw std::runtime_error("bad number \"" + std::string(text) + "\"");
  }
  return value;
}

std::vector<PixelPosition> ParsePixels(std::string_view text) {
  std::vector<PixelPosition> pixels;
  size_t start = 0;
  // The body runs at least once, so an empty list throws for its missing comma, and so does a ';'
  // at the end.
  while (true) {
    const size_t end = text.find(';', start);
    const std::string_view item = text.substr(start, end == std::string_view::npos ? end : end - start);
    const size_t comma = item.find(',');
    if (comma == std::string_view::npos) {
      throw std::runtime_error("pixel \"" + std::string(item) + "\" has no ','");
    }
    const PixelPosition pixel{ParseNumber(item.substr(0, comma)), ParseNumber(item.substr(comma + 1))};
    // Everything that lays glyphs out works in grid cells; a pixel off the
    // grid would land outside its cell or overflow the arithmetic.
    if (pixel.x < 0 || pixel.x >= PixelFont::GridColumns || pixel.y < 0 || pixel.y >= PixelFont::GridLines) {
      throw std::runtime_error("pixel " + std::to_string(pixel.x) + "," + std::to_string(pixel.y) +
                               " is outside the 5 by 7 grid");
    }
    pixels.push_back(pixel);
    if (end == std::string_view::npos) return pixels;
    start = end + 1;
  }
}

}  // namespace

PixelFont* PixelFont::Get() { return Platform::Object::FindComponent<PixelFont>("PixelFont"); }

PixelFont* PixelFont::Get(const Platform::Object& asker) {
  PixelFont* own = asker.GetScene().FindComponent<PixelFont>("PixelFont");
  return own ? own : Get();
}

void PixelFont::Load() { LoadFromText(Platform::Io::Resources::LoadText(ResourceName)); }

PixelFont::Glyph PixelFont::ParseLine(std::string_view line) {
  if (line.empty()) throw std::runtime_error("empty line");
  const size_t hash = line.find('#');
  if (hash == std::string_view::npos) throw std::runtime_error("no '#'");
  const std::string_view rest = line.substr(hash + 1);
  // Text after a second '#' is ignored: "A#1,0;2,0#x" gives the letter "A" with two pixels. The
  // letter is taken as it stands, neither trimmed nor limited to one byte.
  return {std::string(line.substr(0, hash)), ParsePixels(rest.substr(0, rest.find('#')))};
}

void PixelFont::LoadFromText(std::string_view text) {
  std::unordered_map<std::string, std::vector<PixelPosition>> glyphs;
  size_t start = 0;
  size_t lineNumber = 1;
  while (true) {
    const size_t end = text.find('\n', start);
    // A text that ends in '\n' yields one more, empty line here, which ParseLine refuses, so the
    // last glyph line must end the text.
    const std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
    try {
      Glyph glyph = ParseLine(line);
      glyphs.insert_or_assign(std::move(glyph.letter), std::move(glyph.pixels));
    } catch (const std::runtime_error& e) {
      throw std::runtime_error("Pixel font line " + std::to_string(lineNumber) + ": " + e.what());
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
    ++lineNumber;
  }
  _glyphs = std::move(glyphs);
}

const std::vector<PixelPosition>& PixelFont::GetPixelsPositions(const std::string& letter) const {
  const auto found = _glyphs.find(letter);
  if (found == _glyphs.end()) throw std::out_of_range("No glyph for letter \"" + letter + "\"");
  return found->second;
}

}  // namespace Game::PixelFont
