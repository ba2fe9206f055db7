#include "Scripts/MainMenu/Dialogs/AskForRateDialog.h"

#include <stdexcept>

#include "Platform/Core/Object.h"
#include "Platform/Sdl/System.h"
#include "Scripts/Engine/AskForRateManager.h"
#include "Scripts/Engine/GameEngine.h"
#include "Scripts/Engine/MakerSettings.h"
#include "Scripts/StatsClient/StatsSender.h"

namespace MainMenu::Dialogs {

void AskForRateDialog::Awake() {
  BaseDialog::Awake();
  if (!_gameEngine) throw std::logic_error("AskForRateDialog: no GameEngine is loaded");
  _askForRateManager = &_gameEngine->AskForRateManager;
  _statsSender = StatsClient::StatsSender::Get();
}

void AskForRateDialog::OnYesClick() {
  if (!visible || closing) return;
  // The store's own address opens its app; a desktop has none, so the same
  // page on the web stands in.
  const Engine::MakerSettings& maker = Engine::MakerSettings::Current();
  if (!Platform::Sdl::System::OpenUrl(maker.StoreAppUrl()))
    Platform::Sdl::System::OpenUrl(maker.StoreWebUrl());
  Answer(false, "yes");
}

void AskForRateDialog::OnAskAgainClick() { Answer(true, "again"); }

void AskForRateDialog::OnNoClick() { Answer(false, "no"); }

void AskForRateDialog::Answer(bool askAgain, const char* answer) {
  // A second tap while the dialog slides out is no second answer.
  if (!visible || closing) return;
  _askForRateManager->AskedForRate(askAgain);
  if (_statsSender) _statsSender->Event("rate_ask", {{"answer", answer}});
  Close();
}

}  // namespace MainMenu::Dialogs
