#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Component.h"

namespace Platform::Services {

class AdvertisingService;

// How the advertising service behaves: adverts load (Ok), every load fails
// (Fail), or no advert is ever served (Off).
enum class AdBehaviour { Ok, Fail, Off };
// "ok", "fail" or "off"; nullopt for anything else.
std::optional<AdBehaviour> ParseAdBehaviour(std::string_view text);

// What a load asks for. The service serves one kind of advert, so a default
// request carries nothing.
struct AdRequest {};

struct AdError {
  enum Code { NoFill = 3, Disabled = 10, AlreadyShown = 20, AnotherShowing = 21, Destroyed = 22 };
  Code code;
  std::string message;
};

// One full-screen advert, handed out by a successful load. Its events come
// on a worker thread (see CallOnWorkerThread); set them on the main thread
// before showing it.
class InterstitialAd {
 public:
  enum class State { Loaded, Showing, Shown, Destroyed };

  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  // The player closed it.
  std::function<void()> onClosed;
  // It could not be shown (already shown, destroyed, another on screen).
  std::function<void(const AdError&)> onFailedToShow;

  const std::string& UnitId() const { return unitId_; }
  State GetState() const { return state_; }
  // Loaded, not yet shown, and no other advert on screen.
  bool CanShow() const;
  // Full screen above everything until the player closes it; then onClosed.
  void Show();
  // Frees it; an advert on screen leaves the screen without an event.
  void Destroy();

 private:
  friend class AdvertisingService;
  InterstitialAd(AdvertisingService* service, std::string unitId)
      : unitId_(std::move(unitId)), service_(service) {}

  std::string unitId_;
  AdvertisingService* service_;  // null once the service is gone
  State state_ = State::Loaded;
};

// Our own advertising service. It serves house adverts: a full-screen
// overlay whose content the game builds, with a close button that appears
// after a few seconds. Loads are answered after a latency of game time, so
// headless runs, whose frames have a fixed length, repeat exactly. All
// operations are for the main thread; callbacks and events come on a worker
// thread while the main thread waits for them.
class AdvertisingService : public Component {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;

  AdBehaviour behaviour = AdBehaviour::Ok;
  double loadLatency = 1.0;       // seconds from a load to its answer
  double closeButtonDelay = 3.0;  // seconds on screen before the player may close it
  int overlaySortOrder = 30000;   // above every canvas of the game
  // Builds an advert's content under the given object, a rectangle that
  // covers the overlay below its close button.
  std::function<void(Object& content)> contentBuilder;

  // Completes on a worker thread in a later frame; a second call is ignored.
  void Initialize(std::function<void()> onComplete);
  bool IsInitialized() const { return initialized_; }
  void SetTestDeviceIds(std::vector<std::string> ids) { testDeviceIds_ = std::move(ids); }
  const std::vector<std::string>& TestDeviceIds() const { return testDeviceIds_; }

  // Answers exactly once, on a worker thread: an advert and no error, or no
  // advert and an error. Before Initialize it fails like an empty load.
  void LoadInterstitial(std::string unitId, const AdRequest& request, LoadCallback callback);

  // What the service has done in this run, for those that must know that
  // nothing happened.
  int LoadRequests() const { return loadRequests_; }
  int AdvertsServed() const { return advertsServed_; }
  int LiveAdverts() const;
  const InterstitialAd* Showing() const { return showing_.get(); }
  // The overlay of the advert on screen, or null.
  Object* Overlay() const { return overlay_; }
  bool CloseButtonShown() const;
  // As the player's tap on the close button.
  void CloseShowing();

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  friend class InterstitialAd;

  struct PendingLoad {
    double due;
    std::string unitId;
    LoadCallback callback;
  };

  double Now() const;
  void Show(InterstitialAd& ad);
  void Destroy(InterstitialAd& ad);
  void DeliverLoads();
  void BuildOverlay();
  void RemoveOverlay();
  std::shared_ptr<InterstitialAd> Find(const InterstitialAd& ad) const;

  bool initialized_ = false;
  std::function<void()> onInitialized_;
  std::vector<std::string> testDeviceIds_;
  std::vector<PendingLoad> pending_;
  std::vector<std::weak_ptr<InterstitialAd>> adverts_;
  std::shared_ptr<InterstitialAd> showing_;
  Object* overlay_ = nullptr;
  Object* closeButton_ = nullptr;
  double shownAt_ = 0;
  int loadRequests_ = 0;
  int advertsServed_ = 0;
};

}  // namespace Platform::Services
