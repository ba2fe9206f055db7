/*
 * Queues advert loads, answers them once enough game time has passed, and puts one advert at a
 * time on a full-screen overlay. A load waits in a pending list until the per-frame update finds
 * it due, creates the advert and hands it to the caller. The service itself keeps only weak
 * references, plus one owning reference to the advert on screen. That reference also decides
 * whether another advert may be shown. Showing builds the overlay; closing or destroying the
 * advert removes it again.
 */
#include "Platform/Services/AdvertisingService.h"

#include <algorithm>

#include "Platform/Core/Object.h"
#include "Platform/Core/Runtime.h"
#include "Platform/Services/WorkerThread.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/Canvas.h"
#include "Platform/Widgets/Image.h"
#include "Platform/Widgets/Label.h"
#include "Platform/Widgets/UiRect.h"

namespace Platform::Services {

// The match is exact and case-sensitive, so "OK" or an empty text gives nullopt.
std::optional<AdBehaviour> ParseAdBehaviour(std::string_view text) {
  if (text == "ok") return AdBehaviour::Ok;
  if (text == "fail") return AdBehaviour::Fail;
  if (text == "off") return AdBehaviour::Off;
  return std::nullopt;
}

// ---- InterstitialAd ----

bool InterstitialAd::CanShow() const { return state_ == State::Loaded && service_ && !service_->showing_; }

void InterstitialAd::Show() {
  if (CanShow()) {
    service_->Show(*this);
    return;
  }
  // The default covers an advert that is on screen itself or was closed earlier. One still in
  // Loaded gets here only because another advert is showing, and a lost service counts as
  // destroyed.
  AdError error{AdError::AlreadyShown, "the advert was already shown"};
  if (state_ == State::Destroyed || !service_)
    error = {AdError::Destroyed, "the advert was destroyed"};
  else if (state_ == State::Loaded)
    error = {AdError::AnotherShowing, "another advert is on screen"};
  // Called through a copy, so the handler may replace or clear onFailedToShow while it runs. The
  // lambda captures by reference, which relies on CallOnWorkerThread waiting for the call to end.
  const auto failed = onFailedToShow;
  if (failed) CallOnWorkerThread([&] { failed(error); });
}

void InterstitialAd::Destroy() {
  if (state_ == State::Destroyed) return;
  if (service_) service_->Destroy(*this);
  state_ = State::Destroyed;
}

// ---- AdvertisingService ----

double AdvertisingService::Now() const { return GetRuntime().GetTime().Now(); }

void AdvertisingService::Initialize(std::function<void()> onComplete) {
  if (initialized_) return;
  // Set at once, not on completion: a load asked for straight after this call already counts as
  // initialised and waits the normal latency.
  initialized_ = true;
  // An empty callback becomes one that does nothing, so onInitialized_ is non-empty exactly while
  // a completion is outstanding.
  onInitialized_ = onComplete ? std::move(onComplete) : [] {};
}

void AdvertisingService::LoadInterstitial(std::string unitId, const AdRequest&, LoadCallback callback) {
  ++loadRequests_;
  // A service that serves nothing answers at once; the others take their time.
  const bool answersAtOnce = behaviour == AdBehaviour::Off || !initialized_;
  // With loadLatency 1.0, a load asked for at 10.0 falls due at 11.0. One that answers at once is
  // due at 10.0 but still goes through the queue, so its callback does not run inside this call.
  pending_.push_back({answersAtOnce ? Now() : Now() + loadLatency, std::move(unitId), std::move(callback)});
}

// Counts adverts that someone still holds and that were not destroyed; one already shown and
// closed still counts.
int AdvertisingService::LiveAdverts() const {
  return static_cast<int>(std::count_if(adverts_.begin(), adverts_.end(), [](const auto& weak) {
    const auto ad = weak.lock();
    return ad && ad->state_ != InterstitialAd::State::Destroyed;
  }));
}

bool AdvertisingService::CloseButtonShown() const { return closeButton_ && closeButton_->ActiveSelf(); }

void AdvertisingService::Update() {
  if (onInitialized_) {
    const auto done = std::move(onInitialized_);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; otherwise
    // the completion could run again next frame.
    onInitialized_ = nullptr;
    CallOnWorkerThread(done);
  }
  DeliverLoads();
  // The small tolerance absorbs rounding in summed frame times. An advert shown at 20.0 with a
  // delay of 3.0 gets its button in the first update at about 23.0.
  if (closeButton_ && !closeButton_->ActiveSelf() && Now() - shownAt_ >= closeButtonDelay - 1e-6)
    closeButton_->SetActive(true);
}

void AdvertisingService::DeliverLoads() {
  // Taken out first: a callback may ask for the next load at once.
  const double now = Now();
  std::vector<PendingLoad> due;
  std::erase_if(pending_, [&](PendingLoad& load) {
    if (load.due > now + 1e-9) return false;
    // An entry is moved from only when it is about to be erased, so those that stay in the queue
    // remain whole.
    due.push_back(std::move(load));
    return true;
  });
  for (PendingLoad& load : due) {
    std::shared_ptr<InterstitialAd> ad;
    std::optional<AdError> error;
    // The outcome is chosen now, not when the load was queued: switching behaviour to Fail during
    // the latency makes a waiting load fail.
    if (!initialized_) {
      error = AdError{AdError::Disabled, "the service is not initialised"};
    } else if (behaviour == AdBehaviour::Off) {
      error = AdError{AdError::Disabled, "adverts are off"};
    } else if (behaviour == AdBehaviour::Fail) {
      error = AdError{AdError::NoFill, "no advert to serve"};
    } else {
      // The constructor is private and open to this class as a friend, which std::make_shared
      // could not use.
      ad.reset(new InterstitialAd(this, std::move(load.unitId)));
      adverts_.push_back(ad);
      ++advertsServed_;
    }
    if (load.callback) CallOnWorkerThread([&] { load.callback(ad, error); });
  }
  // Runs after the callbacks, so an advert whose receiver kept no reference is dropped from the
  // list in the same pass.
  std::erase_if(adverts_, [](const auto& weak) { return weak.expired(); });
}

std::shared_ptr<InterstitialAd> AdvertisingService::Find(const InterstitialAd& ad) const {
  for (const auto& weak : adverts_) {
    if (auto shared = weak.lock(); shared.get() == &ad) return shared;
  }
  return nullptr;
}

void AdvertisingService::Show(InterstitialAd& ad) {
  // Takes shared ownership, so the advert stays alive on screen even if the game lets go of it.
  showing_ = Find(ad);
  ad.state_ = InterstitialAd::State::Showing;
  shownAt_ = Now();
  BuildOverlay();
}

void AdvertisingService::CloseShowing() {
  if (!showing_) return;
  // The local reference keeps the advert alive through onClosed, while the cleared showing_ lets
  // that handler show another loaded advert at once.
  const std::shared_ptr<InterstitialAd> ad = std::move(showing_);
  showing_ = nullptr;
  RemoveOverlay();
  ad->state_ = InterstitialAd::State::Shown;
  const auto closed = ad->onClosed;
  if (closed) CallOnWorkerThread(closed);
}

void AdvertisingService::Destroy(InterstitialAd& ad) {
  if (showing_.get() == &ad) {
    showing_ = nullptr;
    RemoveOverlay();
  }
  // Dropping the handlers also releases whatever they captured.
  ad.onClosed = nullptr;
  ad.onFailedToShow = nullptr;
}

void AdvertisingService::BuildOverlay() {
  Object& overlay = GetObject().CreateChild("AdvertOverlay");
  overlay.AddComponent<Widgets::UiRect>();
  auto& canvas = overlay.AddComponent<Widgets::Canvas>();
  canvas.sortOrder = overlaySortOrder;
  canvas.referenceResolution = {1080, 1920};
  // The close button keeps its size in pixels whichever way the screen is
  // turned.
  canvas.matchShorterSide = true;

  // An opaque backdrop that takes every tap: nothing under the advert can
  // be touched while it is on screen.
  Object& backdrop = overlay.CreateChild("Backdrop");
  backdrop.AddComponent<Widgets::UiRect>().Stretch();
  backdrop.AddComponent<Widgets::Image>(Color::Hex(0x101418));

  // The content and the close button keep out of a notch or rounded corner.
  Object& safe = overlay.CreateChild("SafeArea");
  auto& safeRect = safe.AddComponent<Widgets::UiRect>();
  safeRect.Stretch();
  const Screen& screen = GetRuntime().GetScreen();
  // Anchors are fractions of the screen: a safe area starting at x 54 on a width of 1080 gives
  // 0.05. Without a screen size there is nothing to divide by, and the area stays fully stretched.
  if (screen.width > 0 && screen.height > 0) {
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    const Rect& area = screen.safeArea;
    safeRect.anchorMin = {std::clamp(area.x / w, 0.0f, 1.0f), std::clamp(area.y / h, 0.0f, 1.0f)};
    safeRect.anchorMax = {std::clamp(area.xMax() / w, 0.0f, 1.0f), std::clamp(area.yMax() / h, 0.0f, 1.0f)};
  }

  Object& content = safe.CreateChild("Content");
  // The button takes a 30 margin plus a height of 150, 180 in all, so 220 leaves a gap of 40.
  content.AddComponent<Widgets::UiRect>().Stretch(0, 0, 0, 220);
  if (contentBuilder) contentBuilder(content);

  Object& close = safe.CreateChild("AdvertClose");
  auto& rect = close.AddComponent<Widgets::UiRect>();
  // Anchor and pivot share one corner, so the negative position below moves the button inwards
  // from it.
  rect.anchorMin = rect.anchorMax = rect.pivot = {1, 1};
  rect.sizeDelta = {240, 150};
  rect.anchoredPosition = {-30, -30};
  close.AddComponent<Widgets::Image>(Color::Hex(0x3A4250), Render::Shape::RoundedSquare);
  close.AddComponent<Widgets::Button>([this] { CloseShowing(); });
  Object& caption = close.CreateChild("Caption");
  caption.AddComponent<Widgets::UiRect>().Stretch();
  caption.AddComponent<Widgets::Label>("Close", 44, Color::Hex(0xE8ECF2));
  // With no delay the button shows from the start; otherwise Update turns it on.
  close.SetActive(closeButtonDelay <= 0);

  overlay_ = &overlay;
  closeButton_ = &close;
}

void AdvertisingService::RemoveOverlay() {
  if (!overlay_) return;
  overlay_->SetActive(false);
  Object::Destroy(*overlay_);
  overlay_ = nullptr;
  closeButton_ = nullptr;
}

void AdvertisingService::OnDestroy() {
  // Adverts still held by the game outlive the service but no longer reach it.
  for (const auto& weak : adverts_) {
    // Without a service CanShow is false, and Show reports the advert as destroyed.
    if (const auto ad = weak.lock()) ad->service_ = nullptr;
  }
  adverts_.clear();
  pending_.clear();
  showing_ = nullptr;
  overlay_ = nullptr;
  closeButton_ = nullptr;
}

}  // namespace Platform::Services
