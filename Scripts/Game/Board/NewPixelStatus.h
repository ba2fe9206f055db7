#pragma once

#include "Scripts/Game/Pixels/PixelStatus.h"

namespace Game::Board {

// The status the rules give one pixel; the caller applies it. The pixel is
// not owned.
template <typename P>
struct NewPixelStatus {
  NewPixelStatus(P* pixel, Game::Pixels::PixelStatus newStatus) : Pixel(pixel), NewStatus(newStatus) {}

  P* Pixel;
  Game::Pixels::PixelStatus NewStatus;
};

}  // namespace Game::Board
