#include "Scripts/Engine/UserConsent/ConsentDialog.h"

#include "Platform/Core/Object.h"
#include "Scripts/Engine/GameEngine.h"

namespace Engine::UserConsent {

void ConsentDialog::Show(Answer answer) {
  _answer = std::move(answer);
  GetObject().SetActive(true);
  // Keys typed while the form is up must not reach the puzzle behind it.
  if (GameEngine* engine = GameEngine::Get()) engine->GamePlayBlocked = true;
}

void ConsentDialog::Answered(bool allowAds) {
  if (!_answer) return;
  const Answer answer = std::move(_answer);
  _answer = nullptr;
  GetObject().SetActive(false);
  if (GameEngine* engine = GameEngine::Get()) engine->GamePlayBlocked = false;
  answer(allowAds);
}

}  // namespace Engine::UserConsent
