#pragma once

#include "Scripts/Engine/Dialog/BaseDialog.h"

namespace Engine {
class AskForRateManager;
}
namespace StatsClient {
class StatsSender;
}

namespace MainMenu::Dialogs {

// Asks the player to rate the game in the store: yes (the store page
// opens), ask me again later, or no.
class AskForRateDialog : public Engine::Dialog::BaseDialog {
 public:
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
