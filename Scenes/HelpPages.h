#pragma once

#include "Platform/Core/Object.h"
#include "Scripts/Engine/Colors/ColorScheme.h"

namespace Game::HelpPanel {
class HelpPanel;
}

namespace Scenes {

// The help panel with its pages, over the whole of `parent` (a canvas);
// pictures are drawn with the game's glyphs in the scheme's colours. Needs
// the scene's "PixelFont".
Game::HelpPanel::HelpPanel& BuildHelpPanel(Platform::Object& parent,
                                           const Engine::Colors::ColorScheme& scheme);

}  // namespace Scenes
