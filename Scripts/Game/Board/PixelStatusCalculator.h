#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Scripts/Game/Board/CellStatus.h"
#include "Scripts/Game/Board/NewPixelStatus.h"
#include "Scripts/Game/Level/RevealDirection.h"
#include "Scripts/Game/Level/RevealMode.h"
#include "Scripts/Game/PixelFont/PixelFont.h"
#include "Scripts/Game/Pixels/PixelStatus.h"

namespace Game::Board {

// What the rules read of a pixel: its place on the glyph grid.
template <typename P>
concept RevealPixel = requires(const P& pixel) {
  { pixel.x } -> std::convertible_to<int32_t>;
  { pixel.y } -> std::convertible_to<int32_t>;
};

// The pixel type a cell lists: GetPixelsList() returns const std::vector<P*>&.
template <typename C>
using CellPixel = std::remove_pointer_t<
    typename std::remove_cvref_t<decltype(std::declval<const C&>().GetPixelsList())>::value_type>;

// What the rules read of a cell. The accessors must be callable on a const cell.
template <typename C>
concept RevealCell = requires(const C& cell) {
  { cell.row } -> std::convertible_to<int32_t>;
  { cell.column } -> std::convertible_to<int32_t>;
  { cell.revealMode } -> std::convertible_to<Game::Level::RevealMode>;
  { cell.revealDirection } -> std::convertible_to<Game::Level::RevealDirection>;
  { cell.status } -> std::convertible_to<CellStatus>;
  { cell.GetPixelsWidth() } -> std::convertible_to<int32_t>;
  { cell.GetPixelsHeight() } -> std::convertible_to<int32_t>;
  { cell.GetPixelsList() } -> std::same_as<const std::vector<CellPixel<C>*>&>;
  requires RevealPixel<CellPixel<C>>;
};

namespace Detail {

// A row may be given as cells or as anything that points at cells (raw or
// smart pointers), whichever the board keeps.
template <typename T>
const auto& AsCell(const T& item) {
  if constexpr (RevealCell<T>) {
    return item;
  } else {
    return *item;
  }
}

template <typename Range>
using RangeCell =
    std::remove_cvref_t<decltype(AsCell(std::declval<std::ranges::range_reference_t<Range>>()))>;

}  // namespace Detail

// Decides what one checked guess tells the player, pixel by pixel. Stateless;
// callers apply and animate the statuses.
class PixelStatusCalculator {
 public:
  using PixelStatus = Game::Pixels::PixelStatus;

  PixelStatusCalculator() = delete;

  // Whether this attempt (the cell's row) may reveal the pixel: Normal levels
  // grow a band from the top, Plus levels from the column's edge, Pro levels
  // show exactly one line or column counted from that edge.
  template <RevealCell C, RevealPixel P>
  static bool CanPixelBeRevealed(const C& cell, const P& pixel) {
    using Game::Level::RevealDirection;
    using Game::Level::RevealMode;
    const int32_t row = cell.row;
    const int32_t x = pixel.x;
    const int32_t y = pixel.y;
    const int32_t fromRight = static_cast<int32_t>(cell.GetPixelsWidth()) - 1 - x;
    const int32_t fromBottom = static_cast<int32_t>(cell.GetPixelsHeight()) - 1 - y;
    const auto fromEdge = [&]() -> int32_t {
      switch (static_cast<RevealDirection>(cell.revealDirection)) {
        case RevealDirection::Top:
          return y;
        case RevealDirection::Bottom:
          return fromBottom;
        case RevealDirection::Left:
          return x;
        case RevealDirection::Right:
          return fromRight;
      }
      return -1;  // a direction without a name reveals nothing
    };
    switch (static_cast<RevealMode>(cell.revealMode)) {
      case RevealMode::Normal:
        return y <= row;
      case RevealMode::Plus: {
        const int32_t line = fromEdge();
        return line >= 0 && line <= row;
      }
      case RevealMode::Pro:
        return fromEdge() == row;
    }
    return false;
  }

  // The new status of every pixel of one cell, in the cell's pixel order.
  // Throws std::out_of_range when the font has no glyph for solutionLetter.
  template <RevealCell C>
  static std::vector<NewPixelStatus<CellPixel<C>>> CalculateNewPixelsStatuses(
      const C& cell, const Game::PixelFont::PixelFont& font, const std::string& solutionLetter) {
    // Looked up first, solved cells included, so a letter missing from the
    // font never goes unnoticed.
    const auto& solutionPixels = font.GetPixelsPositions(solutionLetter);
    const bool solved = static_cast<CellStatus>(cell.status) == CellStatus::Solved;
    const auto& pixels = cell.GetPixelsList();
    std::vector<NewPixelStatus<CellPixel<C>>> statuses;
    statuses.reserve(pixels.size());
    for (CellPixel<C>* pixel : pixels) {
      statuses.emplace_back(pixel, StatusOf(cell, *pixel, solved, solutionPixels));
    }
    return statuses;
  }

  // The new statuses of all pixels of the given cells in reveal order: line by
  // line from the top, within a line cell by cell, within a cell from the
  // left. cells holds cells or pointers to cells; solution is the whole word.
  // Throws std::out_of_range when a cell's column lies beyond the solution.
  template <std::ranges::input_range Cells>
  requires RevealCell<Detail::RangeCell<Cells>>
  static auto CalculateNewPixelsStatusesOrdered(Cells&& cells, const Game::PixelFont::PixelFont& font,
                                                const std::string& solution) {
    using C = Detail::RangeCell<Cells>;
    using Result = NewPixelStatus<CellPixel<C>>;
    std::vector<std::pair<int64_t, Result>> keyed;
    for (auto&& item : cells) {
      const C& cell = Detail::AsCell(item);
      const std::string letter(1, solution.at(static_cast<size_t>(cell.column)));
      for (Result& status : CalculateNewPixelsStatuses(cell, font, letter)) {
        keyed.emplace_back(RevealOrderKey(cell, *status.Pixel), status);
      }
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Result> ordered;
    ordered.reserve(keyed.size());
    for (auto& [key, status] : keyed) ordered.push_back(status);
    return ordered;
  }

  // Unambiguous while x and y stay below 10 and the column below 100.
  template <RevealCell C, RevealPixel P>
  static int64_t RevealOrderKey(const C& cell, const P& pixel) {
    return 10000 * static_cast<int64_t>(cell.row) + 1000 * static_cast<int64_t>(pixel.y) +
           10 * static_cast<int64_t>(cell.column) + static_cast<int64_t>(pixel.x);
  }

 private:
  template <RevealCell C, RevealPixel P>
  static PixelStatus StatusOf(const C& cell, const P& pixel, bool solved,
                              const std::vector<Game::PixelFont::PixelPosition>& solutionPixels) {
    if (solved) return PixelStatus::Solved;
    if (!CanPixelBeRevealed(cell, pixel)) return PixelStatus::Unknown;
    const Game::PixelFont::PixelPosition position{static_cast<int32_t>(pixel.x),
                                                  static_cast<int32_t>(pixel.y)};
    const bool lit =
        std::find(solutionPixels.begin(), solutionPixels.end(), position) != solutionPixels.end();
    return lit ? PixelStatus::Matched : PixelStatus::Unmatched;
  }
};

}  // namespace Game::Board
