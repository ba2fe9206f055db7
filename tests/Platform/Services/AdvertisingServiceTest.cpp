/*
 * Drives the advertising service frame by frame through loading, showing, closing and destroying
 * interstitial adverts. The fixture puts the service in a UI scene with a fixed latency and counts
 * frames, so that the tests can say in which frame an answer comes. A load needs Initialize first,
 * and its callback arrives on a worker thread while frames are stepped. An advert can be shown
 * once, and the service tracks the one on screen and its overlay.
 */
#include "Platform/Services/AdvertisingService.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>

#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/Image.h"
#include "Platform/Widgets/UiTestSupport.h"

namespace Platform::Services {
namespace {

// One frame lasts 1/60 s: a latency of 0.5 s is 30 frames.
struct AdvertisingFixture : TestSupport::UiFixture {
  // The scene's "Ads" object owns the service, so this pointer must not be used once that object
  // has been destroyed.
  AdvertisingService* service = nullptr;

  struct Answer {
    int calls = 0;
    int frame = -1;
    bool onWorker = false;
    std::shared_ptr<InterstitialAd> ad;
    std::optional<AdError> error;
  };

  explicit AdvertisingFixture(AdBehaviour behaviour = AdBehaviour::Ok) : UiFixture(1080, 1920) {
    service = &scene->CreateObject("Ads").AddComponent<AdvertisingService>();
    service->behaviour = behaviour;
    service->loadLatency = 0.5;
    service->closeButtonDelay = 2.0;
    // Uses Frames and not Step, so the frame counter is still 0 when a test begins.
    Frames(1);
  }

  int frame = 0;
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      // Counted before the frame runs, so an answer given during the first frame is recorded as
      // frame 1.
      ++frame;
      Frames(1);
    }
  }

  void Load(Answer& answer) {
    const auto main = std::this_thread::get_id();
    // The callback holds a reference to the answer, which must therefore live until the load has
    // been answered.
    service->LoadInterstitial("unit", AdRequest{}, [&answer, main, this](auto ad, auto error) {
      ++answer.calls;
      answer.frame = frame;
      answer.onWorker = std::this_thread::get_id() != main;
      answer.ad = std::move(ad);
      answer.error = std::move(error);
    });
  }

  std::shared_ptr<InterstitialAd> Loaded() {
    service->Initialize({});
    Answer answer;
    Load(answer);
    // The latency is 30 frames, so 40 see the load answered before the local answer goes out of
    // scope.
    Step(40);
    // An ASSERT cannot be used in a function that returns a value, so a failed load gives the
    // caller a null pointer.
    EXPECT_TRUE(answer.ad);
    return answer.ad;
  }
};

TEST(AdvertisingServiceTest, EveryLoadIsAnsweredOnceOnAWorkerThread) {
  struct Case {
    AdBehaviour behaviour;
    bool initialise;
    bool served;
    int answerFrame;  // frames after the request
    std::optional<AdError::Code> error;
  };
  const Case cases[] = {
      {AdBehaviour::Ok, true, true, 30, std::nullopt},
      {AdBehaviour::Fail, true, false, 30, AdError::NoFill},
      {AdBehaviour::Off, true, false, 1, AdError::Disabled},
      {AdBehaviour::Ok, false, false, 1, AdError::Disabled},
  };
  for (const Case& c : cases) {
    // Packs the case into one number: the behaviour times ten, plus one if the service was
    // initialised.
    SCOPED_TRACE(static_cast<int>(c.behaviour) * 10 + c.initialise);
    AdvertisingFixture f(c.behaviour);
    if (c.initialise) f.service->Initialize({});
    AdvertisingFixture::Answer answer;
    f.Load(answer);
    // Stops one frame short to show that the answer is not early. The 100 frames after that would
    // bring out a second one.
    f.Step(c.answerFrame - 1);
    EXPECT_EQ(answer.calls, 0);
    f.Step(100);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.frame, c.answerFrame);
    EXPECT_TRUE(answer.onWorker);
    EXPECT_EQ(static_cast<bool>(answer.ad), c.served);
    EXPECT_EQ(answer.error.has_value(), !c.served);
    if (c.error) { EXPECT_EQ(answer.error->code, *c.error); }
    EXPECT_EQ(f.service->AdvertsServed(), c.served ? 1 : 0);
    // A request that is refused or finds no advert is counted as well.
    EXPECT_EQ(f.service->LoadRequests(), 1);
  }
}

TEST(AdvertisingServiceTest, InitialisationCompletesOnceOnAWorkerThread) {
  AdvertisingFixture f;
  int calls = 0;
  bool onWorker = false;
  const auto main = std::this_thread::get_id();
  auto done = [&] {
    ++calls;
    onWorker = std::this_thread::get_id() != main;
  };
  // The second call comes before the first has completed, and the two together give a single
  // callback.
  f.service->Initialize(done);
  f.service->Initialize(done);
  EXPECT_EQ(calls, 0);
  f.Step(3);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(onWorker);
  EXPECT_TRUE(f.service->IsInitialized());
}

TEST(AdvertisingServiceTest, AShownAdvertCoversTheGameUntilThePlayerClosesIt) {
  AdvertisingFixture f;
  int gameTaps = 0;
  auto& gameButton = f.AddFull(*f.canvasObject, "GameButton").GetObject();
  gameButton.AddComponent<Widgets::Image>(Color::Hex(0xFFFFFF));
  gameButton.AddComponent<Widgets::Button>([&] { ++gameTaps; });
  bool built = false;
  // Runs inside Show, and the content object already has its UiRect by then, so a builder can rely
  // on it.
  f.service->contentBuilder = [&](Object& content) {
    built = content.GetComponent<Widgets::UiRect>() != nullptr;
  };

  auto ad = f.Loaded();
  int closed = 0;
  bool closedOnWorker = false;
  const auto main = std::this_thread::get_id();
  ad->onClosed = [&] {
    ++closed;
    closedOnWorker = std::this_thread::get_id() != main;
  };
  ASSERT_TRUE(ad->CanShow());
  ad->Show();
  EXPECT_TRUE(built);
  EXPECT_EQ(ad->GetState(), InterstitialAd::State::Showing);
  EXPECT_EQ(f.service->Showing(), ad.get());

  // The close button's corner: taps there reach neither the game nor, yet, a close.
  const Vec2 closePoint{1080 - 30 - 120, 1920 - 40 - 55};
  f.Tap({540, 960});
  // The point is (930, 1825), near the top right corner, as y grows upwards.
  f.Tap(closePoint);
  // 60 frames are one second, short of the two-second delay; the next 60 complete it.
  f.Step(60);
  EXPECT_EQ(gameTaps, 0);
  EXPECT_EQ(closed, 0);
  EXPECT_FALSE(f.service->CloseButtonShown());

  f.Step(60);
  ASSERT_TRUE(f.service->CloseButtonShown());
  f.Tap(closePoint);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(closedOnWorker);
  EXPECT_EQ(f.service->Showing(), nullptr);
  EXPECT_EQ(f.service->Overlay(), nullptr);
  EXPECT_EQ(ad->GetState(), InterstitialAd::State::Shown);

  f.Step();
  f.Tap({540, 960});
  EXPECT_EQ(gameTaps, 1);
}

TEST(AdvertisingServiceTest, AnAdvertThatCannotBeShownSaysWhy) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas capture nothing and get what they need as
    // arguments. The last one is owned by the caller, which keeps a second advert alive while the
    // first is tried.
    void (*prepare)(AdvertisingFixture&, InterstitialAd&, std::shared_ptr<InterstitialAd>& other);
    AdError::Code code;
  };
  const Case cases[] = {
      {"shown before",
       [](AdvertisingFixture& f, InterstitialAd& ad, auto&) {
         ad.Show();
         f.service->CloseShowing();
       },
       AdError::AlreadyShown},
      {"destroyed", [](AdvertisingFixture&, InterstitialAd& ad, auto&) { ad.Destroy(); }, AdError::Destroyed},
      {"another on screen",
       [](AdvertisingFixture& f, InterstitialAd&, auto& other) {
         other = f.Loaded();
         other->Show();
       },
       AdError::AnotherShowing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdvertisingFixture f;
    auto ad = f.Loaded();
    std::shared_ptr<InterstitialAd> other;
    c.prepare(f, *ad, other);
    std::optional<AdError> failure;
    // Set after the preparation, so that only the Show below can fill it. The failure is reported
    // before Show returns, with no frame in between.
    ad->onFailedToShow = [&](const AdError& e) { failure = e; };
    EXPECT_FALSE(ad->CanShow());
    ad->Show();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code, c.code);
  }
}

TEST(AdvertisingServiceTest, DestroyFreesTheAdvertAndTakesItOffTheScreen) {
  AdvertisingFixture f;
  auto ad = f.Loaded();
  EXPECT_EQ(f.service->LiveAdverts(), 1);
  int closed = 0;
  ad->onClosed = [&] { ++closed; };
  ad->Show();
  // Destroying a shown advert is not closing it: onClosed stays silent, even after a further
  // frame.
  ad->Destroy();
  EXPECT_EQ(f.service->LiveAdverts(), 0);
  EXPECT_EQ(f.service->Overlay(), nullptr);
  f.Step();
  EXPECT_EQ(closed, 0);

  // An advert kept past the service's end can no longer be shown.
  auto kept = f.Loaded();
  // The test's own pointer keeps the advert alive beyond its service, and Show must then report a
  // failure through the callback.
  Object::Destroy(f.service->GetObject());
  f.Step();
  std::optional<AdError> failure;
  kept->onFailedToShow = [&](const AdError& e) { failure = e; };
  kept->Show();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->code, AdError::Destroyed);
}

TEST(AdvertisingServiceTest, ACallbackMayAskForTheNextLoad) {
  AdvertisingFixture f(AdBehaviour::Fail);
  f.service->Initialize({});
  int answers = 0;
  // A std::function, because the callback has to call load again by name. It is captured by
  // reference and stays in scope while the frames are stepped.
  std::function<void()> load = [&] {
    f.service->LoadInterstitial("unit", {}, [&](auto, auto) {
      if (++answers < 3) load();
    });
  };
  load();
  // Three failing loads in a row take about 30 frames each, so 200 are ample and would also show a
  // fourth answer.
  f.Step(200);
  EXPECT_EQ(answers, 3);
  EXPECT_EQ(f.service->LoadRequests(), 3);
}

TEST(AdvertisingServiceTest, BehaviourNames) {
  EXPECT_EQ(ParseAdBehaviour("ok"), AdBehaviour::Ok);
  EXPECT_EQ(ParseAdBehaviour("fail"), AdBehaviour::Fail);
  EXPECT_EQ(ParseAdBehaviour("off"), AdBehaviour::Off);
  // Names are matched with their case, and an unknown or empty one gives no value instead of a
  // default.
  EXPECT_EQ(ParseAdBehaviour("OK"), std::nullopt);
  EXPECT_EQ(ParseAdBehaviour(""), std::nullopt);
}

}  // namespace
}  // namespace Platform::Services
