#pragma once

#include <optional>
#include <string>

#include "Platform/Widgets/Graphic.h"
#include "Scripts/Engine/Colors/PixelStatusColors.h"
#include "Scripts/Game/Level/RevealDirection.h"
#include "Scripts/Game/Level/RevealMode.h"
#include "Scripts/Game/Pixels/PixelStatus.h"

namespace Game::PixelFont {
class PixelFont;
}

namespace Game::HelpPanel {

// A letter cell as the board draws it, for the help pages: the guessed
// letter's pixels in the colours a check gives them, by the game's own
// reveal rule, and over the cell the marker of its reveal direction.
class HelpCell : public Platform::Cloneable<HelpCell, Platform::Widgets::Graphic> {
 public:
  HelpCell() : Cloneable(Platform::Color{}, false) {}

  std::string letter;
  // The hidden letter of the column; unset for a letter not yet checked.
  std::optional<std::string> solution;
  // The attempt, from 0: how far the reveal has gone.
  int row = 0;
  Game::Level::RevealMode revealMode = Game::Level::RevealMode::Normal;
  Game::Level::RevealDirection revealDirection = Game::Level::RevealDirection::Top;
  bool showMarker = false;
  Engine::Colors::PixelStatusColors colors;
  Platform::Color background;
  Platform::Color markerColor;

  // The status each lit pixel of the letter is drawn in, in font order.
  Game::Pixels::PixelStatus StatusOf(int x, int y) const;

  void DrawUi(Platform::Render::DrawContext& context, const Platform::Widgets::UiNode& node) override;

 protected:
  void Awake() override;

 private:
  Platform::Color ColorOf(Game::Pixels::PixelStatus status) const;

  const Game::PixelFont::PixelFont* _pixelFont = nullptr;
};

}  // namespace Game::HelpPanel
