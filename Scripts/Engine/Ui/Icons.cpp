/*
 * Draws each icon as rows of text, '#' for a filled pixel and '.' for an empty one, and turns the
 * rows into a PixelIcon on the first call for that icon. A function-local static keeps the result,
 * so later calls hand back the same object, and the returned pointers share its ownership. The
 * object is const because its holders share it. The right arrow has no drawing of its own: it is
 * the left one mirrored, so a change to kArrowLeft alters both.
 */
#include "Scripts/Engine/Ui/Icons.h"

#include <algorithm>

namespace Engine::Ui::Icons {

using Platform::Render::PixelIcon;
namespace {
std::shared_ptr<const PixelIcon> Make(std::vector<std::string> rows) {
  return std::make_shared<const PixelIcon>(std::move(rows));
}

std::vector<std::string> Mirrored(std::vector<std::string> rows) {
  // The longest row sets the width, and shorter rows are padded before they are reversed;
  // otherwise a row with its blank right end left off would land too far left. Given "##" and "#",
  // the second becomes "#." and then ".#".
  size_t width = 0;
  for (const auto& row : rows) width = std::max(width, row.size());
  for (auto& row : rows) {
    row.resize(width, '.');
    std::reverse(row.begin(), row.end());
  }
  return rows;
}

const std::vector<std::string> kArrowLeft = {
    "....#......", "...##......", "..###......", ".##########", "###########",
    ".##########", "..###......", "...##......", "....#......",
};
}  // namespace

std::shared_ptr<const PixelIcon> Backspace() {
  // The cross is made of the empty pixels inside the filled key.
  static const auto icon = Make({
      "....#############",
      "...##############",
      "..####.#####.####",
      ".######.###.#####",
      "########.#.######",
      "#########.#######",
      "########.#.######",
      ".######.###.#####",
      "..####.#####.####",
      "...##############",
      "....#############",
  });
  return icon;
}

std::shared_ptr<const PixelIcon> ArrowLeft() {
  static const auto icon = Make(kArrowLeft);
  return icon;
}

std::shared_ptr<const PixelIcon> ArrowRight() {
  static const auto icon = Make(Mirrored(kArrowLeft));
  return icon;
}

std::shared_ptr<const PixelIcon> Close() {
  static const auto icon = Make({
      "##.....##",
      "###...###",
      ".###.###.",
      "..#####..",
      "...###...",
      "..#####..",
      ".###.###.",
      "###...###",
      "##.....##",
  });
  return icon;
}

std::shared_ptr<const PixelIcon> Chart() {
  // The bars are 4, 7 and 10 rows high, each 3 pixels wide with an empty column between them.
  static const auto icon = Make({
      "........###",
      "........###",
      "........###",
      "....###.###",
      "....###.###",
      "....###.###",
      "###.###.###",
      "###.###.###",
      "###.###.###",
      "###.###.###",
  });
  return icon;
}

std::shared_ptr<const PixelIcon> Question() {
  static const auto icon = Make({
      ".#####.",
      "##...##",
      "##...##",
      ".....##",
      "....##.",
      "...##..",
      "...##..",
      ".......",
      "...##..",
      "...##..",
  });
  return icon;
}

std::shared_ptr<const PixelIcon> Retry() {
  static const auto icon = Make({
      "...#####.#.",
      "..##...####",
      ".##.....###",
      "##.....####",
      "##.........",
      "##.........",
      "##.......##",
      ".##.....##.",
      "..##...##..",
      "...#####...",
  });
  return icon;
}

std::shared_ptr<const PixelIcon> Share() {
  static const auto icon = Make({
      "........##.",
      ".......####",
      "......##.##",
      ".##..##..##",
      "####....##.",
      "####.......",
      ".##..##..#.",
      "......##.##",
      ".......####",
      "........##.",
  });
  return icon;
}

std::shared_ptr<const PixelIcon> Home() {
  static const auto icon = Make({
      ".....#.....",
      "....###....",
      "...#####...",
      "..#######..",
      ".#########.",
      "###########",
      ".##.....##.",
      ".##.###.##.",
      ".##.###.##.",
      ".##.###.##.",
  });
  return icon;
}

}  // namespace Engine::Ui::Icons
