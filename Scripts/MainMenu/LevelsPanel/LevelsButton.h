#pragma once

#include <memory>

#include "Platform/Core/Component.h"
#include "Scripts/Engine/Colors/Colors.h"
#include "Scripts/Game/Level/LevelPackId.h"

namespace Platform::Render {
class PixelIcon;
}
namespace Platform::Widgets {
class Image;
class Label;
}  // namespace Platform::Widgets
namespace Game::Results {
class ResultsManager;
}

namespace MainMenu::LevelsPanel {

class LevelsPanel;

// One pack of the levels panel: its label and tries, how many of its
// levels were played and solved, and whether all of them are solved.
class LevelsButton : public Platform::Component {
 public:
  Platform::Widgets::Label* textLabel = nullptr;
  Platform::Widgets::Label* textTries = nullptr;
  Platform::Widgets::Label* textPlayed = nullptr;
  Platform::Widgets::Label* textSolved = nullptr;
  Platform::Widgets::Label* textPlayedCount = nullptr;
  Platform::Widgets::Label* textSolvedCount = nullptr;
  Platform::Widgets::Image* buttonImage = nullptr;
  Platform::Widgets::Image* iconImage = nullptr;
  std::shared_ptr<const Platform::Render::PixelIcon> playSprite;
  std::shared_ptr<const Platform::Render::PixelIcon> finishedSprite;
  Game::Level::LevelPackId levelPackId = Game::Level::LevelPackId::Practice;
  LevelsPanel* levelsPanel = nullptr;

  void OnClick();
  void UpdateButton(const Game::Results::ResultsManager& resultsManager);

 protected:
  void Awake() override;
  void RequireReferences(Platform::RequiredReferences& required) const override;
  void Start() override;
  void Update() override;

 private:
  // The background and the icon in the colour scheme's colours: the pack's
  // finished colour once every level is solved.
  void ApplyColors();

  bool _allSolved = false;
  Engine::Colors::Colors::Scheme _appliedScheme = Engine::Colors::Colors::Scheme::Default;
};

}  // namespace MainMenu::LevelsPanel
