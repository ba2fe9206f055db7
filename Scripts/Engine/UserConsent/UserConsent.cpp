#include "Scripts/Engine/UserConsent/UserConsent.h"

#include <stdexcept>

#include "Platform/Core/Object.h"
#include "Scripts/Engine/MainThreadExecutor.h"

namespace Engine::UserConsent {

using Platform::Services::ConsentError;

UserConsent* UserConsent::Get() { return Platform::Object::FindComponent<UserConsent>("UserConsent"); }

void UserConsent::Awake() {
  if (!consentService) throw std::logic_error("UserConsent: consentService is not set");
  _mainThreadExecutor = MainThreadExecutor::Get();
  if (!_mainThreadExecutor) throw std::logic_error("UserConsent: MainThreadExecutor is missing");
}

void UserConsent::Start() {
  // Both live on the start-up scene for the whole run, so the callbacks may
  // hold this component.
  consentService->RequestConsentInfoUpdate([this](std::optional<ConsentError> error) {
    _mainThreadExecutor->RunLater([this, error] { OnConsentInfoUpdated(error); });
  });
  // Consent given in an earlier run counts at once, without the update.
  if (consentService->CanRequestAds()) canRequestAds = true;
}

void UserConsent::OnConsentInfoUpdated(std::optional<ConsentError> error) {
  if (error) return;
  consentService->LoadAndShowConsentFormIfRequired([this](std::optional<ConsentError> formError) {
    _mainThreadExecutor->RunLater([this, formError] { OnConsentFormDismissed(formError); });
  });
}

void UserConsent::OnConsentFormDismissed(std::optional<ConsentError> error) {
  if (error) return;
  if (consentService->CanRequestAds()) canRequestAds = true;
  showPrivacyButton = consentService->PrivacyOptionsRequirementStatus() ==
                      Platform::Services::PrivacyOptionsRequirement::Required;
}

void UserConsent::ShowPrivacyOptionsForm() {
  // What the player chooses there counts from the next run on.
  consentService->ShowPrivacyOptionsForm({});
}

}  // namespace Engine::UserConsent
