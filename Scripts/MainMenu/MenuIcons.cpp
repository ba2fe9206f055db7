/*
 * Supplies the pictures of the menu's buttons, either from bitmaps spelled out here as rows of
 * text or from the engine's common icons. A bitmap is built at the first request for it and kept
 * in a function-local static, so later calls hand out the same shared, constant object.
 */
#include "Scripts/MainMenu/MenuIcons.h"

#include "Scripts/Engine/Ui/Icons.h"

namespace MainMenu {

using Platform::Render::PixelIcon;

namespace {
// Takes the rows from top to bottom, where "#" forms the shape and "." the empty space. Keep the
// rows of one picture equally long.
std::shared_ptr<const PixelIcon> Make(std::vector<std::string> rows) {
  return std::make_shared<const PixelIcon>(std::move(rows));
}
}  // namespace

std::shared_ptr<const PixelIcon> MenuIcons::Play() {
  static const auto icon = Make({
      "##.....",
      "####...",
      "######.",
      "#######",
      "######.",
      "####...",
      "##.....",
  });
  return icon;
}

// Nine columns by seven rows, wider than the cross of Lost, so the two do not have the same
// proportions.
std::shared_ptr<const PixelIcon> MenuIcons::Finished() {
  static const auto icon = Make({
      "........#",
      ".......##",
      "#.....##.",
      "##...##..",
      ".##.##...",
      "..###....",
      "...#.....",
  });
  return icon;
}

std::shared_ptr<const PixelIcon> MenuIcons::Lost() {
  static const auto icon = Make({
      "#.....#",
      "##...##",
      ".##.##.",
      "..###..",
      ".##.##.",
      "##...##",
      "#.....#",
  });
  return icon;
}

// The odd size, nine by nine, gives the wheel a true middle pixel for its hole.
std::shared_ptr<const PixelIcon> MenuIcons::Settings() {
  static const auto icon = Make({
      "...#.#...",
      ".#.###.#.",
      "..#####..",
      "####.####",
      "###...###",
      "####.####",
      "..#####..",
      ".#.###.#.",
      "...#.#...",
  });
  return icon;
}

std::shared_ptr<const PixelIcon> MenuIcons::About() {
  static const auto icon = Make({
      "..##..",
      "..##..",
      "......",
      ".###..",
      "..##..",
      "..##..",
      "..##..",
      ".####.",
  });
  return icon;
}

// Help, Close and Back reuse engine icons, so a change to those pictures shows here too.
std::shared_ptr<const PixelIcon> MenuIcons::Help() { return Engine::Ui::Icons::Question(); }

std::shared_ptr<const PixelIcon> MenuIcons::Close() { return Engine::Ui::Icons::Close(); }

std::shared_ptr<const PixelIcon> MenuIcons::Back() { return Engine::Ui::Icons::ArrowLeft(); }

std::shared_ptr<const PixelIcon> MenuIcons::Calendar() {
  static const auto icon = Make({
      ".#...#.",
      "#######",
      "#.....#",
      "#.#.#.#",
      "#.....#",
      "#.#.#.#",
      "#######",
  });
  return icon;
}

// Three blocks of two pixels with two gaps of one make the eight pixels of each side.
std::shared_ptr<const PixelIcon> MenuIcons::Grid() {
  static const auto icon = Make({
      "##.##.##",
      "##.##.##",
      "........",
      "##.##.##",
      "##.##.##",
      "........",
      "##.##.##",
      "##.##.##",
  });
  return icon;
}

}  // namespace MainMenu
