#pragma once

#include <memory>

#include "Platform/Core/Component.h"
#include "Platform/Core/Sequence.h"
#include "Scripts/Engine/Scenes/SceneController.h"
#include "Scripts/Game/Level/LevelPackId.h"

namespace Platform::Ui {
class UiRect;
}
namespace Engine::UserConsent {
class UserConsent;
}
namespace MainMenu::Dialogs {
class AskForRateDialog;
}

namespace MainMenu {

// The main menu's side of the scene switch: the title and the pack buttons
// come in when the menu is shown and leave when the game comes. A pack
// button starts the pack's next level.
class MainMenuController : public Platform::Component, public Engine::Scenes::SceneController {
 public:
  // Set when the scene is assembled.
  Platform::Ui::UiRect* logo = nullptr;
  Platform::Ui::UiRect* panel = nullptr;
  Dialogs::AskForRateDialog* askForRateDialog = nullptr;

  static MainMenuController* Get();

  void ShowScene(Engine::Scenes::SceneName prevScene) override;
  void HideScene(Engine::Scenes::SceneName nextScene,
                 std::shared_ptr<Engine::Scenes::HideSceneContext> context) override;
  void SetReturnFromLevelType(Game::Level::LevelPackId levelPackId) { _returnFromLevelPackId = levelPackId; }
  Game::Level::LevelPackId GetReturnFromLevelPackId() const { return _returnFromLevelPackId; }

  // The level a pack's button opens: the day's puzzle of a daily pack,
  // otherwise the level after the ended ones (the first again once all are
  // ended in practice, the last in a numbered pack).
  static int NextLevel(Game::Level::LevelPackId levelPackId);
  void ButtonClicked(Game::Level::LevelPackId levelPackId);
  // Considers the rating request, once consent allows advert requests.
  void AskForRateAndroid();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  Platform::Sequence ShowSequence(Engine::Scenes::SceneName prevScene);
  Platform::Sequence HideSequence(std::shared_ptr<Engine::Scenes::HideSceneContext> context);

  Game::Level::LevelPackId _returnFromLevelPackId = Game::Level::LevelPackId::Practice;
  Engine::UserConsent::UserConsent* _userConsent = nullptr;
  bool _handledRateAsking = false;
};

}  // namespace MainMenu
