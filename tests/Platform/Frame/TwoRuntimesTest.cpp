#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/Object.h"
#include "Platform/Core/Runtime.h"
#include "Platform/Core/Tween.h"
#include "Platform/Frame/FrameDrawer.h"
#include "Platform/Headless/OffscreenTarget.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/DrawListPlayer.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Render/TextEngine.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/Canvas.h"
#include "Platform/Widgets/EventSystem.h"
#include "Platform/Widgets/Image.h"
#include "Platform/Widgets/Label.h"
#include "Platform/Widgets/UiRect.h"

using namespace Platform;

namespace {

constexpr int kSide = 240;
constexpr double kFrame = 1.0 / 60.0;

// What tells two worlds apart: the colour of the square, the caption, the
// fonts (each runtime has its own) and the name of a marker only it holds.
struct Look {
  Color square;
  std::string caption;
  bool boldFonts;
  std::string marker;
};

// Asks, from its own updates, for the marker only its runtime holds, as a
// game class's Get() would.
class Finder : public Component {
 public:
  explicit Finder(std::string name) : name_(std::move(name)) {}
  int found = 0, missed = 0;

 protected:
  void Update() override { ++(Object::Find(name_) ? found : missed); }

 private:
  std::string name_;
};

void Build(Scene& scene, const Look& look) {
  if (look.boldFonts)
    Render::TextEngine::Get().SetFontResources(Render::TextEngine::kBoldFont, Render::TextEngine::kBoldFont);
  scene.CreateObject("Camera").AddComponent<Render::Camera>().backgroundColor = Color::Hex(0x101820);
  Object& square = scene.CreateObject("Square");
  square.transform.localPosition = {-2, 2, 0};
  square.AddComponent<Render::Sprite>(Render::Shape::Square, look.square);
  Tweens::Move(square, {2, 2, 0}, 0.2);  // still moving while the frames are compared
  scene.CreateObject(look.marker);
  scene.CreateObject("Finder").AddComponent<Finder>(look.marker);
  scene.CreateObject("EventSystem").AddComponent<Widgets::EventSystem>();

  Object& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Widgets::Canvas>().referenceResolution = {kSide, kSide};
  auto& button = canvas.CreateChild("Button").AddComponent<Widgets::UiRect>();
  button.anchorMin = {0, 0};
  button.anchorMax = {1, 0};
  button.pivot = {0.5f, 0};
  button.sizeDelta = {0, 80};
  button.GetObject().AddComponent<Widgets::Image>(Color::Hex(0x304050));
  button.GetObject().AddComponent<Widgets::Button>();
  auto& caption = button.GetObject().CreateChild("Caption").AddComponent<Widgets::UiRect>();
  caption.anchorMin = {0, 0};
  caption.anchorMax = {1, 1};
  caption.GetObject().AddComponent<Widgets::Label>(look.caption, 40, Color{1, 1, 1, 1});
}

// One runtime with its own headless screen.
struct World {
  Runtime runtime;
  std::optional<Headless::OffscreenTarget> screen;
  int clicks = 0;

  explicit World(const Look& look) {
    screen.emplace(kSide, kSide);
    runtime.SetRethrowFailures(true);
    runtime.GetScreen() = {kSide, kSide, 160, {0, 0, kSide, kSide}};
    runtime.RegisterScene("World", [look](Scene& scene) { Build(scene, look); });
    runtime.LoadSceneNow("World");
    runtime.Find("Button")->GetComponent<Widgets::Button>()->onClick = [this] { ++clicks; };
  }

  // The frame's input: a tap on the button in the frames that ask for one.
  void Step(bool tapDown = false, bool tapUp = false) {
    Input& input = runtime.GetInput();
    input.BeginFrame();
    if (tapDown) input.FeedPointerDown({kSide / 2.0f, 20});
    if (tapUp) input.FeedPointerUp({kSide / 2.0f, 20});
    runtime.Step(kFrame, runtime.GetTime().RealTimeSinceStartup() + kFrame);
  }
  bool Draw() {
    const bool drawn = Frame::DrawFrame(runtime, screen->Renderer(), {0, 0, 0, 1}, screen->Surface());
    SDL_RenderFlush(screen->Renderer().Get());
    return drawn;
  }
  std::vector<uint8_t> Picture() const {
    const SDL_Surface& s = *screen->Surface();
    std::vector<uint8_t> pixels(static_cast<size_t>(s.pitch) * static_cast<size_t>(s.h));
    std::memcpy(pixels.data(), s.pixels, pixels.size());
    return pixels;
  }
  const Finder& GetFinder() const { return *runtime.Find("Finder")->GetComponent<Finder>(); }
};

const Look kLeft{Color::Hex(0xE02020), "Left", false, "OnlyLeft"};
const Look kRight{Color::Hex(0x2060E0), "Right", true, "OnlyRight"};
constexpr int kFrames = 8;

// The frames' input, the same for every world: a tap on the button.
void Play(World& world, int frame) { world.Step(frame == 2, frame == 3); }

// What a world shows after each frame when it is the only one.
std::vector<std::vector<uint8_t>> Alone(const Look& look) {
  World world(look);
  std::vector<std::vector<uint8_t>> pictures;
  for (int frame = 0; frame < kFrames; ++frame) {
    Play(world, frame);
    world.Draw();
    pictures.push_back(world.Picture());
  }
  return pictures;
}

}  // namespace

TEST(TwoRuntimes, SteppedAndDrawnInTurnsEachShowsWhatItShowsAlone) {
  ASSERT_FALSE(Runtime::CurrentOrNull());
  const auto left = Alone(kLeft);
  const auto right = Alone(kRight);
  ASSERT_NE(left.back(), right.back()) << "the worlds look different";

  World a(kLeft), b(kRight);
  for (int frame = 0; frame < kFrames; ++frame) {
    SCOPED_TRACE(frame);
    Play(a, frame);
    Play(b, frame);
    a.Draw();
    b.Draw();
    EXPECT_TRUE(a.Picture() == left[frame]) << "the left world as alone";
    EXPECT_TRUE(b.Picture() == right[frame]) << "the right world as alone";
  }
  // Each one's Get() finds its own scene, and each one's tap reaches its own
  // button through its own event system.
  for (const World* world : {&a, &b}) {
    EXPECT_EQ(world->GetFinder().found, kFrames);
    EXPECT_EQ(world->GetFinder().missed, 0);
    EXPECT_EQ(world->clicks, 1);
  }
  EXPECT_EQ(Runtime::CurrentOrNull(), &b.runtime) << "outside their calls, the newest is current";
}

TEST(TwoRuntimes, EachRendererKeepsItsOwnCachesWhateverHappensToTheOther) {
  World a(kLeft), b(kRight);
  // Past the square's move, so that the frames stand still.
  for (int frame = 0; frame < 20; ++frame) {
    a.Step();
    b.Step();
  }
  ASSERT_TRUE(a.Draw());
  ASSERT_TRUE(b.Draw());
  const auto picture = b.Picture();
  const auto texts = b.screen->Renderer().TextStats();
  ASSERT_GT(texts.cached, 0u);

  // Drawn in turns, neither draws an unchanged frame again nor renders its
  // text again: what is cached on one renderer is not the other's.
  for (int round = 0; round < 3; ++round) {
    EXPECT_FALSE(a.Draw());
    EXPECT_FALSE(b.Draw());
  }
  EXPECT_EQ(b.screen->Renderer().TextStats().rendered, texts.rendered);

  // The left screen goes, and then its runtime, the older of the two: the
  // right one's caches and its place as the current runtime stay.
  a.screen.reset();
  EXPECT_FALSE(b.Draw()) << "the last frame is still known";
  EXPECT_EQ(b.screen->Renderer().TextStats().rendered, texts.rendered);
  EXPECT_EQ(b.screen->Renderer().TextStats().cached, texts.cached);
  {
    World c(kLeft);  // a new screen, perhaps where the old one was
    c.Step();
    EXPECT_TRUE(c.Draw());
  }
  EXPECT_FALSE(b.Draw());
  EXPECT_EQ(b.screen->Renderer().TextStats().rendered, texts.rendered);
  EXPECT_TRUE(b.Picture() == picture);

  b.runtime.Find("Caption")->GetComponent<Widgets::Label>()->SetText("Changed");
  b.Step();
  EXPECT_TRUE(b.Draw()) << "a changed frame is drawn";
  EXPECT_EQ(b.screen->Renderer().TextStats().rendered, texts.rendered + 1) << "only the new text rendered";
}

TEST(TwoRuntimes, OneGoingFirstLeavesTheOtherCurrentAndWhole) {
  auto a = std::make_unique<World>(kLeft);
  World b(kRight);
  a.reset();
  EXPECT_EQ(Runtime::CurrentOrNull(), &b.runtime);
  for (int frame = 0; frame < kFrames; ++frame) Play(b, frame);
  EXPECT_TRUE(b.Draw());
  EXPECT_EQ(b.GetFinder().missed, 0);
  EXPECT_EQ(b.clicks, 1);
  EXPECT_TRUE(Render::Camera::Main() != nullptr);
}
