#pragma once

#include "Platform/Core/Component.h"

namespace Engine {
class AskForRateManager;
}
namespace StatsClient {
class StatsSender;
}

namespace MainMenu::Dialogs {

// Asks the player to rate the game in the store: yes (the store page
// opens), ask me again later, or no.
class AskForRateDialog : public Platform::Component {
 public:
  // Shown and not yet closed.
  bool visible = false;

  void Show();
  void Close();
  void OnYesClick();
  void OnAskAgainClick();
  void OnNoClick();

 protected:
  void Awake() override;

 private:
  void Answer(bool askAgain, const char* answer);

  Engine::AskForRateManager* _askForRateManager = nullptr;
  StatsClient::StatsSender* _statsSender = nullptr;
};

}  // namespace MainMenu::Dialogs
