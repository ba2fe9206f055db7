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
  Engine::GameEngine* engine = Engine::GameEngine::Get();
  if (!engine) throw std::logic_error("AskForRateDialog: no GameEngine is loaded");
  _askForRateManager = &engine->AskForRateManager;
  _statsSender = StatsClient::StatsSender::Get();
}

void AskForRateDialog::Show() {
  GetObject().SetActive(true);
  visible = true;
  if (Engine::GameEngine* engine = Engine::GameEngine::Get()) engine->GamePlayBlocked = true;
}

void AskForRateDialog::Close() {
  if (!visible) return;
  visible = false;
  GetObject().SetActive(false);
  if (Engine::GameEngine* engine = Engine::GameEngine::Get()) engine->GamePlayBlocked = false;
}

void AskForRateDialog::OnYesClick() {
  // The store's own address opens its app; a desktop has none, so the same
  // page on the web stands in.
  const Engine::MakerSettings& maker = Engine::MakerSettings::Current();
  if (!Platform::Sdl::System::OpenUrl(maker.storeAppUrl)) Platform::Sdl::System::OpenUrl(maker.storeWebUrl);
  Answer(false, "yes");
}

void AskForRateDialog::OnAskAgainClick() { Answer(true, "again"); }

void AskForRateDialog::OnNoClick() { Answer(false, "no"); }

void AskForRateDialog::Answer(bool askAgain, const char* answer) {
  if (!visible) return;
  _askForRateManager->AskedForRate(askAgain);
  if (_statsSender) _statsSender->Event("rate_ask", {{"answer", answer}});
  Close();
}

}  // namespace MainMenu::Dialogs
