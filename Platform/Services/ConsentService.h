#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Component.h"

namespace Platform::Services {

// Whether the player must answer a consent form before adverts are asked for.
enum class ConsentRequirement { Required, NotRequired };
// "required" or "not-required"; nullopt for anything else.
std::optional<ConsentRequirement> ParseConsentRequirement(std::string_view text);

enum class PrivacyOptionsRequirement { Unknown, Required, NotRequired };

struct ConsentError {
  std::string message;
};

// Our own consent service. The form is the game's (a dialog that asks
// whether adverts may be shown); the service decides when it must be shown
// and keeps the answer in the stored settings, under storageKey, across
// runs. Operations are for the main thread; callbacks come on a worker
// thread (see CallOnWorkerThread) in a later frame.
class ConsentService : public Component {
 public:
  using Callback = std::function<void(std::optional<ConsentError>)>;
  // Shows the form; the game calls answer once, on the main thread, with
  // whether the player allows adverts.
  using FormPresenter = std::function<void(std::function<void(bool allowAds)> answer)>;

  static constexpr std::string_view kStorageKey = "consent.ads";

  ConsentRequirement requirement = ConsentRequirement::NotRequired;
  double updateLatency = 0.25;  // seconds of game time until an update is answered
  FormPresenter formPresenter;

  void RequestConsentInfoUpdate(Callback callback);
  // True when adverts may be asked for: no consent is needed, or the player
  // allowed them in this run or an earlier one.
  bool CanRequestAds() const;
  // Shows the form when the player has not answered yet and consent is
  // needed; the callback comes once the form is answered, or at once when
  // there is nothing to ask. Fails before the information was updated.
  void LoadAndShowConsentFormIfRequired(Callback callback);
  PrivacyOptionsRequirement PrivacyOptionsRequirementStatus() const;
  // Shows the form again, so that the player can change the answer.
  void ShowPrivacyOptionsForm(Callback callback);

  // Whether the form is waiting for the player's answer.
  bool FormShowing() const { return formShowing_; }
  // The stored answer: nullopt while the player has not answered.
  static std::optional<bool> StoredAnswer();

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  struct Reply {
    double due;
    Callback callback;
    std::optional<ConsentError> error;
    bool completesUpdate = false;
  };
  double Now() const;
  void ReplyLater(Callback callback, std::optional<ConsentError> error, double delay = 0,
                  bool completesUpdate = false);
  void PresentForm(Callback callback);

  bool updated_ = false;
  bool formShowing_ = false;
  std::vector<Reply> replies_;
};

}  // namespace Platform::Services
