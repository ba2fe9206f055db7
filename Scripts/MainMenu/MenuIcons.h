#pragma once

#include <memory>

#include "Platform/Render/PixelIcon.h"

namespace MainMenu {

// The pictures of the menu's buttons, drawn as pixel bitmaps like the
// letters of the game.
class MenuIcons {
 public:
  static std::shared_ptr<const Platform::Render::PixelIcon> Play();
  static std::shared_ptr<const Platform::Render::PixelIcon> Finished();
  static std::shared_ptr<const Platform::Render::PixelIcon> Lost();
  static std::shared_ptr<const Platform::Render::PixelIcon> Settings();
  static std::shared_ptr<const Platform::Render::PixelIcon> About();
  static std::shared_ptr<const Platform::Render::PixelIcon> Help();
  static std::shared_ptr<const Platform::Render::PixelIcon> Back();
  static std::shared_ptr<const Platform::Render::PixelIcon> Calendar();
  static std::shared_ptr<const Platform::Render::PixelIcon> Grid();
  static std::shared_ptr<const Platform::Render::PixelIcon> Close();
};

}  // namespace MainMenu
