#pragma once

#include <memory>

#include "Platform/Render/PixelIcon.h"

namespace Platform::Render::Icons {

// Icons every screen may use, made once and shared.
std::shared_ptr<const PixelIcon> Backspace();   // the delete key
std::shared_ptr<const PixelIcon> ArrowLeft();   // back
std::shared_ptr<const PixelIcon> ArrowRight();  // next
std::shared_ptr<const PixelIcon> Close();
std::shared_ptr<const PixelIcon> Chart();     // statistics
std::shared_ptr<const PixelIcon> Question();  // help
std::shared_ptr<const PixelIcon> Retry();     // play again
std::shared_ptr<const PixelIcon> Share();
std::shared_ptr<const PixelIcon> Home();  // the main menu

}  // namespace Platform::Render::Icons
