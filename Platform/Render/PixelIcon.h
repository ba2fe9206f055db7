#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform::Render {

// A small monochrome bitmap drawn as crisp blocks in the colour of its
// sprite or image. Rows run from the top; '.' and ' ' are empty, any other
// character is lit. Shorter rows count as empty on the right.
class PixelIcon {
 public:
  // Throws std::invalid_argument when there is nothing to draw.
  explicit PixelIcon(std::vector<std::string> rows);

  int Width() const { return width_; }
  int Height() const { return static_cast<int>(rows_.size()); }
  bool IsLit(int x, int y) const;
  const std::vector<std::string>& Rows() const { return rows_; }

  // Horizontal runs of lit pixels, the unit an icon is drawn in.
  struct Run {
    int x, y, length;
  };
  const std::vector<Run>& Runs() const { return runs_; }

 private:
  std::vector<std::string> rows_;
  int width_ = 0;
  std::vector<Run> runs_;
};

}  // namespace Platform::Render
