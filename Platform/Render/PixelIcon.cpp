/*
 * Splits rows of text into horizontal runs of lit pixels once, at construction, so that drawing
 * takes one quad for each run and not one for each pixel.
 */
#include "Platform/Render/PixelIcon.h"

#include <algorithm>
#include <stdexcept>

namespace Platform::Render {
namespace {
bool LitChar(char c) { return c != '.' && c != ' '; }
}  // namespace

PixelIcon::PixelIcon(std::vector<std::string> rows) : rows_(std::move(rows)) {
  for (const auto& row : rows_) width_ = std::max(width_, static_cast<int>(row.size()));
  for (int y = 0; y < Height(); ++y) {
    const std::string& row = rows_[static_cast<size_t>(y)];
    int x = 0;
    const int n = static_cast<int>(row.size());
    // The row "##.#" gives a run of 2 at x 0 and a run of 1 at x 3; a run never continues into the
    // next row.
    while (x < n) {
      if (!LitChar(row[static_cast<size_t>(x)])) {
        ++x;
        continue;
      }
      int end = x;
      while (end < n && LitChar(row[static_cast<size_t>(end)])) ++end;
      runs_.push_back({x, y, end - x});
      x = end;
    }
  }
  if (runs_.empty()) throw std::invalid_argument("An icon needs at least one lit pixel");
}

bool PixelIcon::IsLit(int x, int y) const {
  if (y < 0 || y >= Height() || x < 0) return false;
  const std::string& row = rows_[static_cast<size_t>(y)];
  // The row's own length is checked before indexing, as it may be shorter than Width().
  return x < static_cast<int>(row.size()) && LitChar(row[static_cast<size_t>(x)]);
}

}  // namespace Platform::Render
