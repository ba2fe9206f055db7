#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Core/Changes.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Tween.h"
#include "Platform/CoreTestSupport.h"
#include "Platform/Frame/FrameDrawer.h"
#include "Platform/Frame/ScreenTree.h"
#include "Platform/Io/Resources.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/DrawContext.h"
#include "Platform/Render/DrawGroup.h"
#include "Platform/Render/DrawListPlayer.h"
#include "Platform/Render/LineOutline.h"
#include "Platform/Render/PixelIcon.h"
#include "Platform/Render/Renderer.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Render/TextBlock.h"
#include "Platform/Render/TextEngine.h"
#include "Platform/Render/WorldText.h"
#include "Platform/Widgets/Canvas.h"
#include "Platform/Widgets/Image.h"
#include "Platform/Widgets/Label.h"
#include "Platform/Widgets/RectMask.h"
#include "Platform/Widgets/UiRect.h"

using namespace Platform;
using namespace Platform::Render;
using Platform::Frame::DrawFrame;

namespace {

constexpr Color kBackground = Color::Hex(0x101820);
constexpr Color kRed = Color::Hex(0xE02020);
constexpr Color kBlue = Color::Hex(0x2060E0);
constexpr Color kGreen = Color::Hex(0x20C040);
constexpr Color kYellow = Color::Hex(0xF0D020);

// A software renderer over an offscreen surface: no display needed.
class Offscreen {
 public:
  Offscreen(int w, int h, Uint32 format = SDL_PIXELFORMAT_RGBA32)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)),
        renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {}
  ~Offscreen() {
    renderer_.reset();
    if (surface_) SDL_FreeSurface(surface_);
  }
  Render::Renderer& Renderer() { return *renderer_; }
  SDL_Surface* Surface() const { return surface_; }

  // The pixel at (x, y) from the top-left, as the picture is looked at.
  SDL_Color At(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    Uint32 value;
    std::memcpy(&value, row + x * 4, 4);
    SDL_Color c;
    SDL_GetRGBA(value, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }

 private:
  SDL_Surface* surface_ = nullptr;
  std::optional<Render::Renderer> renderer_;
};

testing::AssertionResult Near(SDL_Color actual, Color expected, int tolerance = 3) {
  const int r = static_cast<int>(std::lround(expected.r * 255)),
            g = static_cast<int>(std::lround(expected.g * 255)),
            b = static_cast<int>(std::lround(expected.b * 255));
  if (std::abs(actual.r - r) <= tolerance && std::abs(actual.g - g) <= tolerance &&
      std::abs(actual.b - b) <= tolerance) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "got (" << int(actual.r) << "," << int(actual.g) << ","
                                     << int(actual.b) << ") for (" << r << "," << g << "," << b << ")";
}

struct DrawFixture : TestSupport::RuntimeFixture {
  static constexpr int kWidth = 320, kHeight = 480;  // 48 pixels a world unit
  Offscreen screen;
  Camera* camera;

  explicit DrawFixture(Uint32 format = SDL_PIXELFORMAT_RGBA32) : screen{kWidth, kHeight, format} {
    runtime.GetScreen() = {kWidth, kHeight, 160, {0, 0, kWidth, kHeight}};
    camera = &scene->CreateObject("Camera").AddComponent<Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = kBackground;
  }

  Sprite& AddSprite(const std::string& name, Shape shape, Color color, Vec3 at, float scale = 1) {
    Object& o = scene->CreateObject(name);
    o.transform.localPosition = at;
    o.transform.localScale = {scale, scale, 1};
    return o.AddComponent<Sprite>(shape, color);
  }

  Widgets::UiRect& AddUi(Object& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 size,
                         Vec2 pivot) {
    auto& r = parent.CreateChild(name).AddComponent<Widgets::UiRect>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.sizeDelta = size;
    r.pivot = pivot;
    return r;
  }

  Object& AddCanvas() {
    Object& o = scene->CreateObject("Canvas");
    auto& canvas = o.AddComponent<Widgets::Canvas>();
    canvas.referenceResolution = {kWidth, kHeight};
    return o;
  }

  void Draw() { DrawFrame(runtime, screen.Renderer()); }

  // Whether any pixel of the rectangle (top-left origin) is bright.
  bool AnyBright(int x0, int y0, int x1, int y1) const {
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const SDL_Color c = screen.At(x, y);
        if (c.r > 160 && c.g > 160 && c.b > 160) return true;
      }
    }
    return false;
  }
};

// Adds an image of a colour under a parent, at a place and size in canvas units.
using AddRect = std::function<Object&(Object& parent, Vec2 at, Vec2 size, Color color)>;

// The same frame drawn twice, by SDL alone and with the fills (and texts)
// that can go straight into the surface going there: the largest difference
// of a colour channel between the two pictures.
int WorstDifferenceOfSdlAndStraightFills(
    const std::function<void(DrawFixture&, Object&, const AddRect&)>& build,
    unsigned long long* textsStraight = nullptr, Uint32 format = SDL_PIXELFORMAT_RGBA32) {
  std::vector<SDL_Color> pictures[2];
  for (const bool direct : {false, true}) {
    DrawFixture f{format};
    Object& canvas = f.AddCanvas();
    const AddRect add = [&f](Object& parent, Vec2 at, Vec2 size, Color color) -> Object& {
      auto& r = f.AddUi(parent, "Rect", {0, 0}, {0, 0}, size, {0, 0});
      r.anchoredPosition = at;
      r.GetObject().AddComponent<Widgets::Image>(color);
      return r.GetObject();
    };
    build(f, canvas, add);
    f.Frames(1);
    DrawFrame(f.runtime, f.screen.Renderer(), kBackground, direct ? f.screen.Surface() : nullptr);
    SDL_RenderPresent(f.screen.Renderer().Get());
    if (direct && textsStraight) *textsStraight = f.screen.Renderer().TextStats().straight;
    for (int y = 0; y < DrawFixture::kHeight; ++y) {
      for (int x = 0; x < DrawFixture::kWidth; ++x) pictures[direct].push_back(f.screen.At(x, y));
    }
  }
  int worst = 0;
  for (size_t i = 0; i < pictures[0].size(); ++i) {
    const SDL_Color a = pictures[0][i], b = pictures[1][i];
    worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
  }
  return worst;
}

}  // namespace

TEST(FrameDrawer, DrawsTheWorldThroughTheCameraAndTheCanvasOnTop) {
  DrawFixture f;
  ASSERT_NE(f.screen.Renderer().Get(), nullptr) << SDL_GetError();
  // World: a red square up left, a blue circle up right, a triangle in the
  // middle pointing down, a green diamond (a turned square) down left, and
  // a yellow outline down right.
  f.AddSprite("Square", Shape::Square, kRed, {-2, 2});
  f.AddSprite("Circle", Shape::Circle, kBlue, {2, 2});
  f.AddSprite("Triangle", Shape::Triangle, kYellow, {0, 0}, 2);
  f.AddSprite("Diamond", Shape::Square, kGreen, {-2, -2}).GetObject().transform.localRotationZ = 45;
  Object& ring = f.scene->CreateObject("Ring");
  ring.transform.localPosition = {2, -2};
  ring.AddComponent<LineOutline>(
      std::vector<Vec2>{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, 0.1f, kYellow);
  // Half-transparent white over the red square's right half.
  f.AddSprite("Veil", Shape::Square, Color{1, 1, 1, 0.5f}, {-1.5f, 2}).sortingOrder = 2;
  // Made later but sorted below: hidden under the red square.
  f.AddSprite("Below", Shape::Square, kGreen, {-2, 2}, 0.5f).sortingOrder = -1;
  // Large translucent round shapes are drawn in strips: no seam may show.
  f.AddSprite("Glass", Shape::Circle, Color{1, 1, 1, 0.5f}, {2.3f, 0}, 1.4f);
  f.AddSprite("Icon", Shape::Icon, Color{1, 1, 1, 1}, {0, -3.5f}, 1.5f).icon =
      std::make_shared<const PixelIcon>(std::vector<std::string>{
          "....#############",
          "...##############",
          "..####.#####.####",
          ".######.###.#####",
          "########.#.######",
          "#########.#######",
          "########.#.######",
          ".######.###.#####",
          "..####.#####.####",
          "...##############",
          "....#############",
      });
  f.scene->CreateObject("Word")
      .AddComponent<WorldText>("ENTER", 5, Color{1, 1, 1, 1})
      .GetObject()
      .transform.localPosition = {0, 4};

  // Canvas: a yellow bar pinned to the top-left corner, a label along the
  // bottom, and an image clipped by a mask.
  Object& canvas = f.AddCanvas();
  f.AddUi(canvas, "Bar", {0, 1}, {0, 1}, {100, 40}, {0, 1}).GetObject().AddComponent<Widgets::Image>(kYellow);
  auto& caption = f.AddUi(canvas, "Caption", {0, 0}, {1, 0}, {0, 60}, {0.5f, 0});
  caption.GetObject().AddComponent<Widgets::Label>("Tavrenquil", 32, Color{1, 1, 1, 1});
  auto& window = f.AddUi(canvas, "Window", {1, 1}, {1, 1}, {60, 60}, {1, 1});
  window.GetObject().AddComponent<Widgets::RectMask>();
  auto& wide = f.AddUi(window.GetObject(), "Wide", {0, 0}, {1, 1}, {200, 0}, {1, 0.5f});
  wide.GetObject().AddComponent<Widgets::Image>(kBlue, Shape::RoundedSquare);

  f.Frames(1);
  f.Draw();
  const char* png = "/tmp/tavrenquil-frame-drawer-test.png";
  EXPECT_EQ(IMG_SavePNG(f.screen.Surface(), png), 0) << IMG_GetError();

  // The square: centre (64, 144) from the top-left, 48 pixels wide.
  EXPECT_TRUE(Near(f.screen.At(50, 144), kRed));
  EXPECT_TRUE(Near(f.screen.At(58, 150), kRed)) << "the sprite sorted below stays hidden";
  EXPECT_TRUE(Near(f.screen.At(30, 144), kBackground));
  EXPECT_TRUE(Near(f.screen.At(80, 144), Lerp(kRed, Color{1, 1, 1, 1}, 0.5f), 4)) << "alpha blends";
  // The circle: its centre is blue, the corner of its box is not.
  EXPECT_TRUE(Near(f.screen.At(256, 144), kBlue));
  EXPECT_TRUE(Near(f.screen.At(236, 124), kBackground));
  // The triangle spans 96 pixels at its top (y 192) and narrows to a tip
  // at y 288.
  EXPECT_TRUE(Near(f.screen.At(120, 196), kYellow));
  EXPECT_TRUE(Near(f.screen.At(160, 280), kYellow));
  EXPECT_TRUE(Near(f.screen.At(125, 280), kBackground));
  // The diamond: its centre, a point on its diagonal, not its box's corner.
  EXPECT_TRUE(Near(f.screen.At(64, 336), kGreen));
  EXPECT_TRUE(Near(f.screen.At(64, 336 - 30), kGreen));
  EXPECT_TRUE(Near(f.screen.At(64 - 22, 336 - 22), kBackground));
  // The outline: its band is yellow, its inside empty.
  EXPECT_TRUE(Near(f.screen.At(256, 336 - 24), kYellow));
  EXPECT_TRUE(Near(f.screen.At(256, 336), kBackground));
  // The translucent circle is one even colour inside: centre (270, 240).
  const SDL_Color glass = f.screen.At(270, 240);
  EXPECT_TRUE(Near(glass, Lerp(kBackground, Color{1, 1, 1, 1}, 0.5f), 3));
  for (int y = 212; y <= 268; ++y) {
    for (int x = 262; x <= 278; ++x) {
      const SDL_Color c = f.screen.At(x, y);
      ASSERT_TRUE(c.r == glass.r && c.g == glass.g && c.b == glass.b) << x << "," << y;
    }
  }
  // The icon is drawn in white somewhere in its square.
  EXPECT_TRUE(f.AnyBright(124, 376, 196, 432));
  // The canvas: the bar at the top-left corner, over nothing else.
  EXPECT_TRUE(Near(f.screen.At(2, 2), kYellow));
  EXPECT_TRUE(Near(f.screen.At(98, 38), kYellow));
  EXPECT_TRUE(Near(f.screen.At(102, 42), kBackground));
  // The clipped image shows only inside its 60-pixel window.
  EXPECT_TRUE(Near(f.screen.At(318, 30), kBlue));
  EXPECT_TRUE(Near(f.screen.At(250, 30), kBackground));
  if (TextEngine::Get().Available()) {
    EXPECT_TRUE(f.AnyBright(80, 430, 240, 470)) << "the label's text along the bottom";
    EXPECT_FALSE(f.AnyBright(0, 430, 30, 470)) << "centred, it leaves the corners free";
    EXPECT_TRUE(f.AnyBright(120, 24, 200, 72)) << "the world text";
  } else {
    ADD_FAILURE() << "the shipped fonts could not be loaded";
  }
}

// The drawing order and the groups' members are kept from frame to frame;
// each kind of change between two frames must still show in the second.
TEST(FrameDrawer, TheDrawingOrderFollowsSortingOrdersSwitchesAndMovesBetweenFrames) {
  DrawFixture f;
  ASSERT_NE(f.screen.Renderer().Get(), nullptr) << SDL_GetError();
  f.scene->CreateObject("Empty").AddComponent<DrawGroup>();  // a group with no members
  Sprite& red = f.AddSprite("Red", Shape::Square, kRed, {-2, 2});
  Sprite& blue = f.AddSprite("Blue", Shape::Square, kBlue, {-2, 2});
  Object& top = f.scene->CreateObject("Top");
  top.AddComponent<DrawGroup>().sortingOrder = 5;
  Sprite& green = f.AddSprite("Green", Shape::Square, kGreen, {2, 2});
  Sprite& yellow = f.AddSprite("Yellow", Shape::Square, kYellow, {2, 2});
  yellow.sortingOrder = 1;
  const auto frame = [&f] {
    Changes::Bump();
    f.Frames(1);
    f.Draw();
  };
  frame();
  EXPECT_TRUE(Near(f.screen.At(64, 144), kBlue)) << "made later, drawn over";
  EXPECT_TRUE(Near(f.screen.At(256, 144), kYellow));

  red.sortingOrder = 1;
  frame();
  EXPECT_TRUE(Near(f.screen.At(64, 144), kRed)) << "a sorting order raised";

  red.SetEnabled(false);
  frame();
  EXPECT_TRUE(Near(f.screen.At(64, 144), kBlue)) << "a drawable switched off";

  red.SetEnabled(true);
  blue.GetObject().SetActive(false);
  frame();
  EXPECT_TRUE(Near(f.screen.At(64, 144), kRed)) << "an object switched off";

  // Moved under the group, green is drawn with it, over yellow.
  green.GetObject().SetParent(&top);
  frame();
  EXPECT_TRUE(Near(f.screen.At(256, 144), kGreen)) << "a drawable moved into a group";
  green.GetObject().SetParent(nullptr);
  frame();
  EXPECT_TRUE(Near(f.screen.At(256, 144), kYellow)) << "and out of it";

  f.runtime.Destroy(yellow.GetObject());
  f.Frames(1);
  f.AddSprite("Later", Shape::Square, kBlue, {2, 2});
  frame();
  EXPECT_TRUE(Near(f.screen.At(256, 144), kBlue)) << "one gone and another made";
}

TEST(FrameDrawer, RendersAnUnchangedLabelOnce) {
  DrawFixture f;
  Object& canvas = f.AddCanvas();
  auto& rect = f.AddUi(canvas, "Caption", {0, 0}, {1, 1}, {0, 0}, {0.5f, 0.5f});
  auto& label = rect.GetObject().AddComponent<Widgets::Label>("Same text", 40, Color{1, 1, 1, 1});
  f.Frames(1);
  f.Draw();
  const auto first = f.screen.Renderer().TextStats().rendered;
  ASSERT_GT(first, 0u);
  label.SetColor(Color{1, 0, 0, 0.5f});  // a fade or tint needs no new texture
  for (int i = 0; i < 5; ++i) f.Draw();
  EXPECT_EQ(f.screen.Renderer().TextStats().rendered, first);
  label.SetText("Other text");
  f.Draw();
  EXPECT_EQ(f.screen.Renderer().TextStats().rendered, first + 1);
  // Textures left unused are let go after a while.
  label.SetText("");
  for (int i = 0; i < 200; ++i) f.Draw();
  EXPECT_EQ(f.screen.Renderer().TextStats().cached, 0u);
}

// The window takes the change count's word; headless runs and tests check
// it, so that a change made without counting fails where it shows.
TEST(FrameDrawer, AFrameInWhichNothingCountedIsSkippedInAWindowAndCheckedElsewhere) {
  DrawFixture f;
  Object& canvas = f.AddCanvas();
  auto& rect = f.AddUi(canvas, "Square", {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {0.5f, 0.5f});
  auto& image = rect.GetObject().AddComponent<Widgets::Image>(Color{0.3f, 0.3f, 0.3f, 1});
  const auto draw = [&f] { return DrawFrame(f.runtime, f.screen.Renderer()); };
  f.Frames(1);
  EXPECT_TRUE(draw());
  f.Frames(1);
  EXPECT_FALSE(draw()) << "nothing changed";

  Platform::Frame::TrustChangeCount(f.runtime, true);
  struct Untrust {
    ~Untrust() { Platform::Frame::TrustChangeCount(runtime, false); }
    Platform::Runtime& runtime;
  } untrust{f.runtime};
  f.Frames(1);
  EXPECT_FALSE(draw());
  image.SetColor(Color{1, 1, 1, 1});  // counts itself
  f.Frames(1);
  EXPECT_TRUE(draw());
  EXPECT_TRUE(f.AnyBright(DrawFixture::kWidth / 2 - 2, DrawFixture::kHeight / 2 - 2,
                          DrawFixture::kWidth / 2 + 2, DrawFixture::kHeight / 2 + 2));
  // A field written straight, outside input, tweens and sequences, does not
  // count: the window shows the last picture, by design.
  rect.sizeDelta = {20, 20};
  f.Frames(1);
  EXPECT_FALSE(draw());

  Platform::Frame::TrustChangeCount(f.runtime, false);
  rect.sizeDelta = {40, 40};
  f.Frames(1);
  EXPECT_THROW(draw(), std::logic_error) << "checked, the uncounted change is a failure";
  Changes::Bump();
  f.Frames(1);
  EXPECT_TRUE(draw()) << "counted, it is drawn";
}

TEST(FrameDrawer, WithoutFontsLabelsDrawNothingAndOneMessageSaysWhy) {
  DrawFixture f;
  TextEngine& engine = TextEngine::Get();
  engine.SetFontResources("Fonts\\NoSuchFont.ttf", "Fonts\\NoSuchFont-Bold.ttf");
  const int before = engine.ReportedProblems();
  testing::internal::CaptureStderr();
  {
    Object& canvas = f.AddCanvas();
    auto& rect = f.AddUi(canvas, "Caption", {0, 0}, {1, 1}, {0, 0}, {0.5f, 0.5f});
    rect.GetObject().AddComponent<Widgets::Label>("Invisible", 60, Color{1, 1, 1, 1}).bold = true;
    rect.GetObject().AddComponent<Widgets::Label>("Also invisible", 60, Color{1, 1, 1, 1});
    f.Frames(1);
    f.Draw();
    f.Draw();
    EXPECT_FALSE(f.AnyBright(0, 0, DrawFixture::kWidth, DrawFixture::kHeight));
    EXPECT_EQ(rect.GetObject().GetComponent<Widgets::Label>()->FindLinkAt({160, 240}), std::nullopt);
  }
  const std::string err = testing::internal::GetCapturedStderr();
  engine.SetFontResources(TextEngine::kRegularFont, TextEngine::kBoldFont);
  EXPECT_EQ(engine.ReportedProblems(), before + 1);
  EXPECT_NE(err.find("NoSuchFont"), std::string::npos) << err;
  EXPECT_TRUE(engine.Available());
}

TEST(Label, FindsTheLinkUnderAScreenPoint) {
  TestSupport::RuntimeFixture f;
  f.runtime.GetScreen() = {1000, 1000, 160, {0, 0, 1000, 1000}};
  Object& canvasObject = f.scene->CreateObject("Canvas");
  canvasObject.AddComponent<Widgets::Canvas>().referenceResolution = {500, 500};  // two pixels a unit
  auto& rect = canvasObject.CreateChild("About").AddComponent<Widgets::UiRect>();
  rect.sizeDelta = {400, 100};  // 800 x 200 pixels in the middle
  auto& label =
      rect.GetObject().AddComponent<Widgets::Label>(R"(Read the <link="privacy">Privacy</link> page)", 30);
  f.Frames(1);
  ASSERT_TRUE(Render::TextEngine::Get().Available());

  // Along the middle line: nothing, then the link, then nothing again.
  std::vector<std::string> seen;
  for (int x = 100; x <= 900; x += 4) {
    const auto link = label.FindLinkAt({static_cast<float>(x), 500});
    const std::string s = link.value_or("-");
    if (seen.empty() || seen.back() != s) seen.push_back(s);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"-", "privacy", "-"}));
  EXPECT_EQ(label.FindLinkAt({500, 560}), std::nullopt) << "above the line of text";
  const float width = label.PreferredWidth();
  EXPECT_GT(width, 100);
  EXPECT_LT(width, 400);
}

TEST(FrameDrawer, TurnedAndMirroredTextIsTheUprightTextTurned) {
  // The text drawn upright, then turned (or mirrored) about its centre:
  // each lit pixel of the upright text must land on a lit pixel.
  constexpr int kSide = 400;
  struct Case {
    const char* what;
    float degrees;
    Vec2 scale;
  };
  const Case cases[] = {{"upright", 0, {1, 1}},
                        {"quarter turn", 90, {1, 1}},
                        {"three quarters", 270, {1, 1}},
                        {"quarter turn back", -90, {1, 1}},
                        {"half turn", 180, {1, 1}},
                        {"nearly a quarter", 89.9f, {1, 1}},
                        {"mirrored", 0, {-1, 1}},
                        {"upside down", 0, {1, -1}},
                        {"turned and mirrored", 90, {-1, 1}}};
  using Mask = std::vector<bool>;
  const auto draw = [](float degrees, Vec2 scale) {
    TestSupport::RuntimeFixture f;
    f.runtime.GetScreen() = {kSide, kSide, 160, {0, 0, kSide, kSide}};
    f.scene->CreateObject("Camera").AddComponent<Camera>().backgroundColor = Color{0, 0, 0, 1};
    Object& canvas = f.scene->CreateObject("Canvas");
    canvas.AddComponent<Widgets::Canvas>().referenceResolution = {kSide, kSide};
    auto& rect = canvas.CreateChild("Text").AddComponent<Widgets::UiRect>();
    rect.sizeDelta = {300, 120};
    rect.GetObject().transform.localRotationZ = degrees;
    rect.GetObject().transform.localScale = {scale.x, scale.y, 1};
    rect.GetObject().AddComponent<Widgets::Label>("Fig 7", 90, Color{1, 1, 1, 1});
    f.Frames(1);
    Offscreen screen(kSide, kSide);
    DrawFrame(f.runtime, screen.Renderer());
    Mask lit(kSide * kSide);
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) lit[y * kSide + x] = screen.At(x, y).r > 128;
    }
    return lit;
  };
  {
    Runtime runtime;  // whose engine is asked
    ASSERT_TRUE(TextEngine::Get().Available());
  }
  const Mask upright = draw(0, {1, 1});
  const int uprightCount = static_cast<int>(std::count(upright.begin(), upright.end(), true));
  ASSERT_GT(uprightCount, 1000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Mask turned = draw(c.degrees, c.scale);
    const float rad = c.degrees * 3.14159265f / 180;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const auto litNear = [&](float px, float py) {
      const int x0 = static_cast<int>(std::floor(px)), y0 = static_cast<int>(std::floor(py));
      for (int y = y0 - 1; y <= y0 + 1; ++y) {
        for (int x = x0 - 1; x <= x0 + 1; ++x) {
          if (x >= 0 && y >= 0 && x < kSide && y < kSide && turned[y * kSide + x]) return true;
        }
      }
      return false;
    };
    int matched = 0;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        if (!upright[y * kSide + x]) continue;
        // Pixels from the top-left, y down: scaled, then turned
        // counter-clockwise as seen.
        const float dx = (x + 0.5f - kSide / 2.0f) * c.scale.x, dy = (y + 0.5f - kSide / 2.0f) * c.scale.y;
        if (litNear(kSide / 2.0f + dx * cs + dy * sn, kSide / 2.0f - dx * sn + dy * cs)) ++matched;
      }
    }
    const int turnedCount = static_cast<int>(std::count(turned.begin(), turned.end(), true));
    EXPECT_GT(matched, uprightCount * 95 / 100);
    EXPECT_NEAR(turnedCount, uprightCount, uprightCount * 0.15) << "no more lit than the upright text";
  }
}

TEST(WorldText, FollowsAScaleAnimationWithoutRenderingEveryFrame) {
  DrawFixture f;
  Object& key = f.scene->CreateObject("Key");
  key.AddComponent<WorldText>("ENTER", 10, Color{1, 1, 1, 1}).bold = true;  // 48 pixels an em
  const auto litWidth = [&f] {
    int x0 = DrawFixture::kWidth, x1 = -1;
    for (int y = 0; y < DrawFixture::kHeight; ++y) {
      for (int x = 0; x < DrawFixture::kWidth; ++x) {
        if (f.screen.At(x, y).r > 128) x0 = std::min(x0, x), x1 = std::max(x1, x);
      }
    }
    return x1 - x0 + 1;
  };
  ASSERT_TRUE(TextEngine::Get().Available());
  f.Frames(1);
  f.Draw();
  f.Draw();
  const int atRest = litWidth();
  const auto before = f.screen.Renderer().TextStats().rendered;
  // A key's press: a tenth smaller over a quarter of a second.
  Tweens::Scale(key, 0.9f, 0.25);
  int smallest = atRest;
  for (int i = 0; i < 15; ++i) {
    f.Frames(1);
    f.Draw();
    EXPECT_LE(litWidth(), smallest + 1) << "it shrinks smoothly, frame " << i;
    smallest = std::min(smallest, litWidth());
  }
  EXPECT_LE(f.screen.Renderer().TextStats().rendered - before, 1u);
  EXPECT_NEAR(smallest, atRest * 0.9, 3) << "drawn at the size it has, not the size it was rendered at";
  // At rest again, it is rendered at its new size, once.
  f.Frames(3);
  for (int i = 0; i < 3; ++i) f.Draw();
  EXPECT_LE(f.screen.Renderer().TextStats().rendered - before, 2u);
  EXPECT_NEAR(litWidth(), atRest * 0.9, 3);
}

TEST(TextEngine, OpensFacesFromOneCopyOfEachFileAndKeepsOnlyTheLastUsedOpen) {
  Runtime runtime;  // whose engine it is
  TextEngine& engine = TextEngine::Get();
  ASSERT_TRUE(engine.Available());
  const auto openFiles = [] {
    const auto fds = std::filesystem::directory_iterator("/proc/self/fd");
    return static_cast<int>(std::distance(begin(fds), end(fds)));
  };
  const int width = engine.MeasureWidth("Tavrenquil", 30, false);
  const int before = openFiles();
  // More sizes than stay open, in both weights.
  for (int px = 100; px < 100 + 2 * static_cast<int>(TextEngine::kMaxOpenFaces); ++px)
    ASSERT_NE(engine.Font(px, px % 2 == 0), nullptr);
  EXPECT_EQ(openFiles(), before) << "a face holds no file open";
  EXPECT_EQ(engine.MeasureWidth("Tavrenquil", 30, false), width) << "a face closed is opened again";
}

TEST(TextEngine, AFontFileThatIsNoFontLeavesTextOutWithOneMessage) {
  Runtime runtime;  // whose engine it is
  TextEngine& engine = TextEngine::Get();
  const std::filesystem::path shipped = Io::Resources::Root();
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() /
      ("tavrenquil-font-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
       std::to_string(getpid()));
  std::filesystem::create_directories(root / "Fonts");
  std::ofstream(root / "Fonts" / "NotAFont.ttf") << "this is no font";
  Io::Resources::SetRoot(root);
  const int before = engine.ReportedProblems();
  testing::internal::CaptureStderr();
  engine.SetFontResources("Fonts\\NotAFont.ttf", "Fonts\\NotAFont.ttf");
  EXPECT_EQ(engine.MeasureWidth("Tavrenquil", 30, false), 0);
  EXPECT_EQ(engine.Font(40, true), nullptr);
  const std::string err = testing::internal::GetCapturedStderr();
  Io::Resources::SetRoot(shipped);
  engine.SetFontResources(TextEngine::kRegularFont, TextEngine::kBoldFont);
  std::filesystem::remove_all(root);
  EXPECT_EQ(engine.ReportedProblems(), before + 1);
  EXPECT_NE(err.find("NotAFont.ttf could not be opened"), std::string::npos) << err;
  EXPECT_TRUE(engine.Available());
}

TEST(Label, IsLaidOutAheadAFewShapingsAFrameAndDrawnOnlyWhenItsTextCanReachTheScreen) {
  DrawFixture f;
  Object& canvas = f.AddCanvas();
  // Rectangles 40 units high whose bottom edge is this far above the
  // screen's bottom (negative: below it).
  const auto add = [&](float bottom, const std::string& text,
                       Render::VerticalAlignment v) -> Widgets::Label& {
    auto& r = f.AddUi(canvas, "Caption", {0, 0}, {1, 0}, {-20, 40}, {0.5f, 0});
    r.anchoredPosition = {0, bottom};
    auto& label = r.GetObject().AddComponent<Widgets::Label>(text, 30, Color{1, 1, 1, 1});
    label.verticalAlignment = v;
    return label;
  };
  // Far below the screen, as a dialog is before it slides in: nothing of
  // it shows, and its texts (each on one line, unwrapped: shaped once) are
  // laid out ahead, as many a frame as the frame's shapings ahead allow.
  const char* captions[] = {
      "Played", "Won", "Win %", "Current streak", "Best streak", "Guess distribution", "1", "2", "3",
      "4",      "5",   "6"};
  for (size_t i = 0; i < std::size(captions); ++i) {
    add(-600 - 50 * static_cast<float>(i), captions[i], Render::VerticalAlignment::Middle).wrap = false;
  }
  f.Frames(1);
  uint64_t before = TextBlock::Built();
  f.Draw();
  EXPECT_EQ(TextBlock::Built(), before + Render::DrawContext::kShapesAhead);
  EXPECT_FALSE(f.AnyBright(0, 0, DrawFixture::kWidth, DrawFixture::kHeight)) << "nothing of it can show";
  for (int frame = 0; frame < 4; ++frame) {
    f.Frames(1);
    f.Draw();
  }
  EXPECT_EQ(TextBlock::Built(), before + std::size(captions)) << "each laid out once";
  EXPECT_FALSE(f.AnyBright(0, 0, DrawFixture::kWidth, DrawFixture::kHeight));
  before = TextBlock::Built();

  // Just below the screen, but wrapped into so many lines, laid upwards
  // from the bottom, that they reach into it: drawn.
  std::string many;
  for (int i = 0; i < 12; ++i) many += "word ";
  add(-60, many, Render::VerticalAlignment::Bottom);
  f.Frames(1);
  f.Draw();
  EXPECT_EQ(TextBlock::Built(), before + 1);
  EXPECT_TRUE(f.AnyBright(0, DrawFixture::kHeight - 40, DrawFixture::kWidth, DrawFixture::kHeight))
      << "the upper lines show";
}

TEST(FrameDrawer, OpaqueFillsStraightIntoTheSurfaceAreTheFillsSdlMakes) {
  // A fill partly off the screen, one inside a mask, narrow ones and large
  // ones, over and under each other.
  EXPECT_EQ(WorstDifferenceOfSdlAndStraightFills([](DrawFixture& f, Object& canvas, const AddRect& add) {
              f.AddSprite("Red", Shape::Square, kRed, {-3, 4, 0}, 4);
              add(canvas, {-50.3f, -20.6f}, {200, 150}, kBlue);
              Object& window = add(canvas, {40.5f, 200}, {200, 150.4f}, Color{0, 0, 0, 0});
              window.AddComponent<Widgets::RectMask>();
              add(window, {-30, -30}, {300, 100}, kGreen);
              add(window, {20.2f, -10}, {9.6f, 400}, kYellow);
              add(canvas, {300.7f, 10}, {100, 6.5f}, kRed);
            }),
            0);
}

TEST(FrameDrawer, TintedTextsBlendedStraightIntoTheSurfaceAreTheTextsSdlBlends) {
  // Texts of every kind of tint over opaque shapes, one in a mask and one
  // partly off the screen; a plain white one stays with SDL. The surface
  // has the offscreen target's format.
  unsigned long long straight = 0;
  const int worst = WorstDifferenceOfSdlAndStraightFills(
      [](DrawFixture& f, Object& canvas, const AddRect& add) {
        f.AddSprite("Red", Shape::Square, kRed, {0, 0, 0}, 3);
        add(canvas, {-60, 120}, {200, 80}, kBlue);
        const auto text = [&f](Object& parent, const char* words, Vec2 at, Color color) {
          auto& r = f.AddUi(parent, "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {260, 60}, {0.5f, 0.5f});
          r.anchoredPosition = at;
          r.GetObject().AddComponent<Widgets::Label>(words, 30, color);
        };
        text(canvas, "Amber words", {-40, 120}, Color{0.9f, 0.55f, 0.1f, 1});
        text(canvas, "Half seen", {0, 0}, Color{1, 1, 1, 0.45f});
        text(canvas, "Faint teal", {20, -90}, Color{0.2f, 0.8f, 0.9f, 0.4f});
        text(canvas, "Plain white", {0, -170}, Color{1, 1, 1, 1});
        text(canvas, "Off the edge", {-170, 60}, Color{0.1f, 0.1f, 0.1f, 1});
        Object& window = add(canvas, {60, -40}, {90, 40}, Color{0, 0, 0, 0});
        window.AddComponent<Widgets::RectMask>();
        text(window, "Masked away", {0, 0}, Color{0.95f, 0.95f, 0.95f, 1});
      },
      &straight, SDL_PIXELFORMAT_ARGB8888);
  EXPECT_EQ(worst, 0);
  EXPECT_GE(straight, 4u) << "the tinted texts were not blended straight into the surface";
}

TEST(FrameDrawer, WhatAnOpaqueShapeCoversIsLeftOutOnlyWhereTheShapeIsDrawn) {
  // A large blue card that a mask cuts down to a strip across a red square,
  // and a green square wholly under the strip: the red square shows above
  // and below the strip, as drawing everything shows it.
  std::vector<SDL_Color> pictures[2];
  uint64_t coveredItems = 0;
  for (const bool anew : {false, true}) {
    DrawFixture f{SDL_PIXELFORMAT_ARGB8888};
    f.AddSprite("Red", Shape::Square, kRed, {0, 0, 0}, 3);
    f.AddSprite("Green", Shape::Square, kGreen, {2, 0, 0}, 0.5f);
    Object& canvas = f.AddCanvas();
    auto& strip = f.AddUi(canvas, "Strip", {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 80}, {0.5f, 0.5f});
    strip.GetObject().AddComponent<Widgets::RectMask>();
    auto& card = f.AddUi(strip.GetObject(), "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, {0.5f, 0.5f});
    card.GetObject().AddComponent<Widgets::Image>(kBlue, Shape::RoundedSquare);
    f.Frames(1);
    if (anew) {
      Frame::DrawFrameAnew(f.runtime, f.screen.Renderer(), kBackground, f.screen.Surface());
    } else {
      DrawFrame(f.runtime, f.screen.Renderer(), kBackground, f.screen.Surface());
      coveredItems = f.screen.Renderer().Player().CoveredItems();
    }
    SDL_RenderPresent(f.screen.Renderer().Get());
    for (int y = 0; y < DrawFixture::kHeight; ++y) {
      for (int x = 0; x < DrawFixture::kWidth; ++x) pictures[anew].push_back(f.screen.At(x, y));
    }
  }
  size_t differing = 0;
  for (size_t i = 0; i < pictures[0].size(); ++i) {
    const SDL_Color a = pictures[0][i], b = pictures[1][i];
    differing += a.r != b.r || a.g != b.g || a.b != b.b;
  }
  EXPECT_EQ(differing, 0u);
  EXPECT_TRUE(Near(
      pictures[0][(DrawFixture::kHeight / 2 - 60) * DrawFixture::kWidth + DrawFixture::kWidth / 2], kRed))
      << "the red square above the strip is gone";
  EXPECT_EQ(coveredItems, 1u) << "the green square under the strip was drawn";
}

// A wide rounded card fills the middle of its rounded bands as rectangles
// and draws their triangles only at the sides: its corners must be the
// corners of a narrow card of the same height (its corners of the same
// radius), drawn by triangles alone.
TEST(FrameDrawer, AWideRoundedCardHasTheCornersOfANarrowOne) {
  for (const float x : {10.0f, 10.3f, 10.5f, 10.8f}) {
    SCOPED_TRACE(x);
    std::vector<SDL_Color> corners[2];
    for (const float width : {41.0f, 300.0f}) {
      DrawFixture f;
      Object& canvas = f.AddCanvas();
      auto& r = f.AddUi(canvas, "Card", {0, 0}, {0, 0}, {width, 40.3f}, {0, 0});
      r.anchoredPosition = {x, 200.35f};
      r.GetObject().AddComponent<Widgets::Image>(kGreen, Shape::RoundedSquare).cornerRadius = 0.3f;
      f.Frames(1);
      f.Draw();
      SDL_RenderFlush(f.screen.Renderer().Get());
      // The 20 columns at each end, every row of the card.
      const int left = static_cast<int>(x) - 2, right = static_cast<int>(x + width) - 18;
      for (int y = DrawFixture::kHeight - 244; y < DrawFixture::kHeight - 198; ++y) {
        for (int dx = 0; dx < 20; ++dx) {
          corners[width > 100].push_back(f.screen.At(left + dx, y));
          corners[width > 100].push_back(f.screen.At(right + dx, y));
        }
      }
    }
    size_t differing = 0, lit = 0;
    for (size_t i = 0; i < corners[0].size(); ++i) {
      const SDL_Color a = corners[0][i], b = corners[1][i];
      differing += a.r != b.r || a.g != b.g || a.b != b.b;
      lit += Near(a, kGreen, 0);
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_GT(lit, 700u) << "the corners were not where they were looked for";
  }
}

TEST(FrameDrawer, NewFontsLayOutAndRenderTextAgain) {
  DrawFixture f;
  TextEngine& engine = TextEngine::Get();
  Object& canvas = f.AddCanvas();
  auto& rect = f.AddUi(canvas, "Caption", {0, 0}, {1, 1}, {0, 0}, {0.5f, 0.5f});
  auto& label = rect.GetObject().AddComponent<Widgets::Label>("Wide words", 40, Color{1, 1, 1, 1});
  f.Frames(1);
  f.Draw();
  const float regularWidth = label.PreferredWidth();
  const auto rendered = f.screen.Renderer().TextStats().rendered;
  ASSERT_GT(regularWidth, 0);

  engine.SetFontResources(TextEngine::kBoldFont, TextEngine::kBoldFont);
  f.Draw();
  EXPECT_GT(label.PreferredWidth(), regularWidth) << "measured with the new face";
  EXPECT_EQ(f.screen.Renderer().TextStats().rendered, rendered + 1);

  testing::internal::CaptureStderr();
  engine.SetFontResources("Fonts\\NoSuchFont.ttf", "Fonts\\NoSuchFont-Bold.ttf");
  f.Draw();
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(f.AnyBright(0, 0, DrawFixture::kWidth, DrawFixture::kHeight))
      << "nothing of the old fonts is drawn";

  engine.SetFontResources(TextEngine::kRegularFont, TextEngine::kBoldFont);
  EXPECT_FLOAT_EQ(label.PreferredWidth(), regularWidth);
}

TEST(FrameDrawer, OpaqueRectanglesMeetWithoutSeamOrOverlapAndKeepTheirOrder) {
  // Two opaque rectangles side by side, a tall one and a short one (a
  // plain fill and a batched one), meeting at a fractional x and with
  // fractional outer edges.
  for (const float meet : {100.0f, 100.25f, 100.5f, 100.75f}) {
    SCOPED_TRACE(meet);
    DrawFixture f;
    Object& canvas = f.AddCanvas();
    const auto add = [&](float x0, float x1, float height, Color color) {
      auto& r = f.AddUi(canvas, "Rect", {0, 0}, {0, 0}, {x1 - x0, height}, {0, 0});
      r.anchoredPosition = {x0, 300.3f};
      r.GetObject().AddComponent<Widgets::Image>(color);
    };
    add(60.4f, meet, 120.6f, kRed);
    add(meet, 140.6f, 40.6f, kBlue);
    // Over both: a half-transparent veil, drawn later, then an opaque
    // patch later still, which hides the veil.
    add(110, 120, 20, Color{1, 1, 1, 0.5f});
    add(115, 120, 20, kGreen);
    f.Frames(1);
    f.Draw();
    const int row = DrawFixture::kHeight - 310;  // inside all four, from the top
    // Each pixel goes to the rectangle that holds its centre.
    const int firstBlue = static_cast<int>(std::ceil(meet - 0.5f));
    for (int x = 59; x <= 109; ++x) {
      EXPECT_TRUE(Near(f.screen.At(x, row), x < 60 ? kBackground : x < firstBlue ? kRed : kBlue)) << x;
    }
    EXPECT_TRUE(Near(f.screen.At(140, row), kBlue));
    EXPECT_TRUE(Near(f.screen.At(141, row), kBackground));
    EXPECT_TRUE(Near(f.screen.At(112, row), Lerp(kBlue, Color{1, 1, 1, 1}, 0.5f), 4)) << "blended over";
    EXPECT_TRUE(Near(f.screen.At(117, row), kGreen)) << "drawn last, over the veil";
    // Rows, from the bottom: both start at 300.3; the blue one ends at
    // 340.9, the red one at 420.9.
    const int bottom = DrawFixture::kHeight - 301, blueTop = DrawFixture::kHeight - 341,
              redTop = DrawFixture::kHeight - 421;
    EXPECT_TRUE(Near(f.screen.At(80, bottom), kRed));
    EXPECT_TRUE(Near(f.screen.At(80, bottom + 1), kBackground));
    EXPECT_TRUE(Near(f.screen.At(80, redTop), kRed));
    EXPECT_TRUE(Near(f.screen.At(80, redTop - 1), kBackground));
    EXPECT_TRUE(Near(f.screen.At(130, bottom), kBlue));
    EXPECT_TRUE(Near(f.screen.At(130, bottom + 1), kBackground));
    EXPECT_TRUE(Near(f.screen.At(130, blueTop), kBlue));
    EXPECT_TRUE(Near(f.screen.At(130, blueTop - 1), kBackground));
  }
}

TEST(FrameDrawer, TranslucentFillsBlendedIntoTheSurfaceLookAsSdlBlendsThem) {
  // A veil over the world, one clipped by a mask, one rectangle too small
  // for the direct path, and an opaque patch drawn after them.
  const int worst =
      WorstDifferenceOfSdlAndStraightFills([](DrawFixture& f, Object& canvas, const AddRect& add) {
        f.AddSprite("Red", Shape::Square, kRed, {0, 0, 0}, 4);
        add(canvas, {0, 0}, {DrawFixture::kWidth, DrawFixture::kHeight}, Color{0, 0, 0, 0.6f});
        Object& window = add(canvas, {40.5f, 100}, {200, 150}, Color{0, 0, 0, 0});
        window.AddComponent<Widgets::RectMask>();
        add(window, {-30, -30}, {300, 300}, Color{0.2f, 0.9f, 0.3f, 0.35f});
        add(canvas, {10, 10}, {20, 20}, Color{1, 1, 1, 0.5f});
        add(canvas, {150, 120}, {60, 60}, kBlue);
      });
  // SDL truncates where the direct blend rounds: two stacked veils differ
  // by a few steps at most; a clip or an order gone wrong by far more.
  EXPECT_LE(worst, 3);
  EXPECT_GT(worst, 0) << "both pictures came from the same path";
}

namespace {

// The first and last lit column of a screen row, or (-1, -1).
std::pair<int, int> LitSpan(const Offscreen& screen, int row, int from, int to) {
  int first = -1, last = -1;
  for (int x = from; x < to; ++x) {
    if (!Near(screen.At(x, row), kBackground, 10)) {
      if (first < 0) first = x;
      last = x;
    }
  }
  return {first, last};
}

}  // namespace

// A row of cells at fractional places: every cell is drawn equally wide,
// and the outline of each meets at its corners, without a stub of one edge
// beyond the other.
TEST(FrameDrawer, ShapesOfOneSizeAreEquallyWideAndOutlinesMeetAtTheirCorners) {
  DrawFixture f;
  std::vector<float> left;
  for (int i = 0; i < 5; ++i) {
    const float x = -2.6f + 1.0052083f * static_cast<float>(i);  // 48.25 pixels apart
    f.AddSprite("Cell", Shape::Square, kRed, {x, 2}, 0.9f);
    Object& ring = f.scene->CreateObject("Ring");
    ring.transform.localPosition = {x + 0.0026f, -1.013f};
    const float h = 0.45f;
    ring.AddComponent<LineOutline>(std::vector<Vec2>{{-h, -h}, {h, -h}, {h, h}, {-h, h}}, 0.03f, kYellow);
  }
  f.Frames(1);
  f.Draw();
  const int cellRow = DrawFixture::kHeight / 2 - 2 * 48;
  std::set<int> widths;
  for (int i = 0; i < 5; ++i) {
    const int centre = static_cast<int>(std::lround(160 + 48 * (-2.6f + 1.0052083f * static_cast<float>(i))));
    const auto [first, last] = LitSpan(f.screen, cellRow, centre - 25, centre + 25);
    ASSERT_GE(first, 0) << i;
    widths.insert(last - first + 1);
  }
  EXPECT_EQ(widths.size(), 1u) << "cells drawn " << *widths.begin() << " to " << *widths.rbegin() << " wide";

  // Each outline: the rows of its top bar span exactly the columns of its
  // side bars.
  const int ringCentre = static_cast<int>(std::lround(DrawFixture::kHeight / 2 + 1.013f * 48));
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const int centre = static_cast<int>(std::lround(160 + 48 * (-2.6f + 1.0052083f * static_cast<float>(i))));
    const auto middle = LitSpan(f.screen, ringCentre, centre - 25, centre + 25);
    int top = -1;
    for (int y = ringCentre - 30; y < ringCentre; ++y) {
      if (LitSpan(f.screen, y, centre - 25, centre + 25).first >= 0) {
        top = y;
        break;
      }
    }
    ASSERT_GE(top, 0);
    for (int y = top; y < top + 1; ++y) {
      const auto edge = LitSpan(f.screen, y, centre - 25, centre + 25);
      EXPECT_EQ(edge.first, middle.first) << "row " << y;
      EXPECT_EQ(edge.second, middle.second) << "row " << y;
    }
  }
}

// The screen tree tells where a label's glyphs and an image's picture are
// drawn, not only the rectangles they were given.
TEST(ScreenTree, ReportsWhereTextsAndImagesAreDrawn) {
  DrawFixture f;
  Object& canvas = f.AddCanvas();
  auto& line = f.AddUi(canvas, "Line", {0, 1}, {0, 1}, {300, 60}, {0, 1});
  line.GetObject().AddComponent<Widgets::Label>("Hi", 30, Color{1, 1, 1, 1}).horizontalAlignment =
      HorizontalAlignment::Right;
  auto& wide = f.AddUi(canvas, "Wide", {0, 0}, {0, 0}, {200, 80}, {0, 0});
  wide.GetObject().AddComponent<Widgets::Image>(kBlue, Shape::Icon).icon =
      std::make_shared<const PixelIcon>(std::vector<std::string>{"##", "##"});
  auto& clear = f.AddUi(canvas, "Clear", {0, 0}, {1, 1}, {0, 0}, {0.5f, 0.5f});
  clear.GetObject().AddComponent<Widgets::Image>(Color{0, 0, 0, 0});
  f.Frames(1);
  const auto objects = Frame::ScreenTree::Collect(f.runtime);
  const auto find = [&](const char* name) {
    const auto it =
        std::find_if(objects.begin(), objects.end(), [&](const auto& o) { return o.name == name; });
    EXPECT_NE(it, objects.end()) << name;
    return *it;
  };
  const auto text = find("Line");
  ASSERT_TRUE(text.textRect && text.rect);
  EXPECT_LT(text.textRect->width, 100) << "two letters, not the label's 300 pixels";
  EXPECT_NEAR(text.textRect->xMax(), text.rect->xMax(), 2) << "aligned right";
  EXPECT_GE(text.textRect->y, text.rect->y - 0.5f);
  EXPECT_LE(text.textRect->yMax(), text.rect->yMax() + 0.5f);

  const auto icon = find("Wide");
  ASSERT_TRUE(icon.imageRect);
  EXPECT_TRUE(icon.icon);
  EXPECT_FLOAT_EQ(icon.imageRect->width, 80) << "a square in the middle of the 200 by 80 rectangle";
  EXPECT_FLOAT_EQ(icon.imageRect->x, 60);
  EXPECT_FALSE(find("Clear").imageRect) << "nothing drawn";

  const std::string json = Frame::ScreenTree::ToJson(f.runtime, objects);
  EXPECT_NE(json.find("\"textRect\""), std::string::npos);
  EXPECT_NE(json.find("\"imageRect\""), std::string::npos);
  EXPECT_NE(json.find("\"icon\": true"), std::string::npos);
}

// A rounded button at a fractional place: its left edge runs straight into
// the corners, without a notch where they meet.
TEST(FrameDrawer, RoundedShapesMeetTheirCornersWithoutANotch) {
  for (const float x : {60.0f, 60.3f, 60.5f, 60.8f}) {
    SCOPED_TRACE(x);
    DrawFixture f;
    Object& canvas = f.AddCanvas();
    auto& r = f.AddUi(canvas, "Button", {0, 0}, {0, 0}, {200.6f, 100.3f}, {0, 0});
    r.anchoredPosition = {x, 200.35f};
    r.GetObject().AddComponent<Widgets::Image>(kGreen, Shape::RoundedSquare).cornerRadius = 0.3f;
    f.Frames(1);
    f.Draw();
    // From the top row down to the middle, the first lit column never
    // moves right again: the corner's curve, then the straight edge.
    int previous = 1 << 20;
    bool any = false;
    for (int y = DrawFixture::kHeight - 302; y <= DrawFixture::kHeight - 250; ++y) {
      const int first = LitSpan(f.screen, y, 40, 120).first;
      if (first < 0) continue;
      any = true;
      EXPECT_LE(first, previous) << "row " << y;
      previous = first;
    }
    EXPECT_TRUE(any);
  }
}
