#pragma once

#include <functional>

#include "Platform/Core/Component.h"

namespace Engine::UserConsent {

// The consent form: asks whether the game may show adverts. It stays on
// screen, in front of everything but an advert, until the player answers.
// The scene builds it inactive.
class ConsentDialog : public Platform::Component {
 public:
  using Answer = std::function<void(bool allowAds)>;

  void Show(Answer answer);
  void OnAllowClick() { Answered(true); }
  void OnRefuseClick() { Answered(false); }
  bool IsShown() const { return static_cast<bool>(_answer); }

 private:
  void Answered(bool allowAds);

  Answer _answer;
};

}  // namespace Engine::UserConsent
