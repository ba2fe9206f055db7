#pragma once

#include <memory>

#include "Platform/Render/PixelIcon.h"

namespace Engine::Ui::Icons {

// Icons every screen may use, made once and shared.
std::shared_ptr<const Platform::Render::PixelIcon> Backspace();   // the delete key
std::shared_ptr<const Platform::Render::PixelIcon> ArrowLeft();   // back
std::shared_ptr<const Platform::Render::PixelIcon> ArrowRight();  // next
std::shared_ptr<const Platform::Render::PixelIcon> Close();
std::shared_ptr<const Platform::Render::PixelIcon> Chart();     // statistics
std::shared_ptr<const Platform::Render::PixelIcon> Question();  // help
std::shared_ptr<const Platform::Render::PixelIcon> Retry();     // play again
std::shared_ptr<const Platform::Render::PixelIcon> Share();
std::shared_ptr<const Platform::Render::PixelIcon> Home();  // the main menu

}  // namespace Engine::Ui::Icons
