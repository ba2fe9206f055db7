#pragma once

#include <optional>

#include "Platform/Core/Component.h"
#include "Platform/Services/ConsentService.h"

namespace Engine {
class MainThreadExecutor;
}

namespace Engine::UserConsent {

// The consent flow at start-up. Publishes whether adverts may be asked for
// and whether the player must be offered a way to change the answer.
class UserConsent : public Platform::Component {
 public:
  // Set when the start-up scene is assembled.
  Platform::Services::ConsentService* consentService = nullptr;

  // Once true, true for the rest of the run.
  bool canRequestAds = false;
  bool showPrivacyButton = false;

  static UserConsent* Get();

  void ShowPrivacyOptionsForm();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void OnConsentInfoUpdated(std::optional<Platform::Services::ConsentError> error);
  void OnConsentFormDismissed(std::optional<Platform::Services::ConsentError> error);

  Engine::MainThreadExecutor* _mainThreadExecutor = nullptr;
};

}  // namespace Engine::UserConsent
