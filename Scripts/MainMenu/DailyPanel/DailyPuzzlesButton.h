#pragma once

#include <memory>
#include <optional>

#include "Platform/Core/Component.h"
#include "Scripts/Engine/Colors/Colors.h"
#include "Scripts/Game/Level/LevelPackId.h"
#include "Scripts/Game/Results/Result.h"

namespace Platform::Render {
class PixelIcon;
}
namespace Platform::Widgets {
class Button;
class Image;
class Label;
}  // namespace Platform::Widgets

namespace MainMenu::DailyPanel {

class DailyPanel;

// Today's puzzle of one daily pack: still to play, won (with the attempts
// it took) or lost.
class DailyPuzzlesButton : public Platform::Component {
 public:
  Platform::Widgets::Label* attemptsText = nullptr;
  Platform::Widgets::Image* buttonImage = nullptr;
  Platform::Widgets::Image* iconImage = nullptr;
  std::shared_ptr<const Platform::Render::PixelIcon> playSprite;
  std::shared_ptr<const Platform::Render::PixelIcon> finishedSprite;
  std::shared_ptr<const Platform::Render::PixelIcon> lostSprite;
  DailyPanel* dailyPanel = nullptr;
  Game::Level::LevelPackId levelPackId = Game::Level::LevelPackId::Daily5;

  void SetResult(const std::optional<Game::Results::Result>& result);
  // Before the first daily puzzles there is nothing to play.
  void SetAvailable(bool available);
  void OnClick();

 protected:
  void Awake() override;
  void RequireReferences(Platform::RequiredReferences& required) const override;
  void Update() override;

 private:
  void ApplyColors();

  Platform::Widgets::Button* _button = nullptr;
  std::optional<Game::Results::ResultState> _state;
  bool _available = true;
  Engine::Colors::Colors::Scheme _appliedScheme = Engine::Colors::Colors::Scheme::Default;
};

}  // namespace MainMenu::DailyPanel
