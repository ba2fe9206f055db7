/*
 * Keeps the player's answer about adverts in the settings and decides from it whether adverts may
 * be requested and whether the form must be shown. Requests do not call back directly: each queues
 * a reply with a due time, and the per-frame update delivers those that are due on a worker
 * thread. An information update has to complete first, since until then the form requests reply
 * with an error.
 */
#include "Platform/Services/ConsentService.h"

#include <memory>

#include "Platform/Core/Runtime.h"
#include "Platform/Io/Settings.h"
#include "Platform/Services/WorkerThread.h"

namespace Platform::Services {

namespace {
constexpr std::string_view kAllowed = "allowed";
constexpr std::string_view kRefused = "refused";
}  // namespace

std::optional<ConsentRequirement> ParseConsentRequirement(std::string_view text) {
  if (text == "required") return ConsentRequirement::Required;
  if (text == "not-required") return ConsentRequirement::NotRequired;
  return std::nullopt;
}

std::optional<bool> ConsentService::StoredAnswer() {
  const std::string stored = Io::Settings::GetString(kStorageKey);
  if (stored == kAllowed) return true;
  if (stored == kRefused) return false;
  return std::nullopt;  // never answered, or a value we do not know: ask again
}

double ConsentService::Now() const { return GetRuntime().GetTime().Now(); }

// Errors take this path too, so a caller's callback does not run before its request has returned.
void ConsentService::ReplyLater(Callback callback, std::optional<ConsentError> error, double delay,
                                bool completesUpdate) {
  replies_.push_back({Now() + delay, std::move(callback), std::move(error), completesUpdate});
}

void ConsentService::RequestConsentInfoUpdate(Callback callback) {
  ReplyLater(std::move(callback), std::nullopt, updateLatency, true);
}

bool ConsentService::CanRequestAds() const {
  // Comparing the optional with true is false both for a refusal and for no answer, so under
  // Required only a stored "allowed" passes. This does not wait for an information update.
  return requirement == ConsentRequirement::NotRequired || StoredAnswer() == true;
}

PrivacyOptionsRequirement ConsentService::PrivacyOptionsRequirementStatus() const {
  if (!updated_) return PrivacyOptionsRequirement::Unknown;
  return requirement == ConsentRequirement::Required ? PrivacyOptionsRequirement::Required
                                                     : PrivacyOptionsRequirement::NotRequired;
}

void ConsentService::LoadAndShowConsentFormIfRequired(Callback callback) {
  if (!updated_) {
    ReplyLater(std::move(callback), ConsentError{"the consent information was not updated"});
    return;
  }
  // A refusal is an answer as well, so the player is not asked again here; the callback gets no
  // error.
  if (requirement == ConsentRequirement::NotRequired || StoredAnswer().has_value()) {
    ReplyLater(std::move(callback), std::nullopt);
    return;
  }
  PresentForm(std::move(callback));
}

void ConsentService::ShowPrivacyOptionsForm(Callback callback) {
  // The status is Unknown before the first update, so that case ends here too. A stored answer
  // does not matter, which lets the player change it.
  if (PrivacyOptionsRequirementStatus() != PrivacyOptionsRequirement::Required) {
    ReplyLater(std::move(callback), ConsentError{"no privacy options to show"});
    return;
  }
  PresentForm(std::move(callback));
}

void ConsentService::PresentForm(Callback callback) {
  if (formShowing_) {
    ReplyLater(std::move(callback), ConsentError{"the form is already on screen"});
    return;
  }
  if (!formPresenter) {
    ReplyLater(std::move(callback), ConsentError{"no consent form"});
    return;
  }
  formShowing_ = true;
  // The presenter may answer at once or frames later; the first answer counts.
  struct Pending {
    Callback callback;
    bool answered = false;
  };
  // std::function copies its target, so the state is shared: every copy of the answer function
  // sees the same answered flag.
  auto pending = std::make_shared<Pending>(Pending{std::move(callback)});
  formPresenter([this, pending](bool allowAds) {
    if (pending->answered) return;
    pending->answered = true;
    // Stored before the reply is queued, so CanRequestAds already reflects the new answer when the
    // callback runs.
    Io::Settings::SetString(kStorageKey, allowAds ? kAllowed : kRefused);
    Io::Settings::Save();
    formShowing_ = false;
    ReplyLater(std::move(pending->callback), std::nullopt);
  });
}

void ConsentService::Update() {
  const double now = Now();
  // Due replies leave the queue before any callback runs; a callback that makes a new request adds
  // to replies_ without disturbing this loop, and that reply waits for a later update.
  std::vector<Reply> due;
  std::erase_if(replies_, [&](Reply& reply) {
    if (reply.due > now + 1e-9) return false;
    due.push_back(std::move(reply));
    return true;
  });
  for (Reply& reply : due) {
    // Set before the callback, which can therefore go straight on to
    // LoadAndShowConsentFormIfRequired.
    if (reply.completesUpdate) updated_ = true;
    if (reply.callback) CallOnWorkerThread([&] { reply.callback(reply.error); });
  }
}

void ConsentService::OnDestroy() { replies_.clear(); }

}  // namespace Platform::Services
