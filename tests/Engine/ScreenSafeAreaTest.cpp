/*
 * Checks how the usable part of the screen, free of notches and bars, becomes fractions from 0 to
 * 1 and how layouts follow it. Tests set the screen's size and safe area in pixels, then add the
 * component that normalises them. SafeAreaAdjuster narrows a rectangle's anchors to that area, and
 * ScreenPositioner turns it into world units. The order of waking and the scene a reader belongs
 * to matter, so several tests build whole scenes.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Platform/CoreTestSupport.h"
#include "Platform/Render/Camera.h"
#include "Platform/Widgets/UiRect.h"
#include "Scenes/GameScene.h"
#include "Scripts/Engine/SafeAreaAdjuster.h"
#include "Scripts/Engine/ScreenSafeArea.h"
#include "Scripts/Game/ScreenPositioner.h"

using namespace Platform;
using Engine::SafeAreaAdjuster;
using Engine::ScreenSafeArea;
using TestSupport::RuntimeFixture;

namespace {

// The screen is set before the component is added, since the component takes its values from it on
// waking.
ScreenSafeArea& AddSafeArea(RuntimeFixture& f, int width, int height, Rect platformSafeArea) {
  f.runtime.GetScreen() = {width, height, 420, platformSafeArea};
  return f.scene->CreateObject("ScreenSafeArea").AddComponent<ScreenSafeArea>();
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

}  // namespace

TEST(ScreenSafeArea, NormalisesThePlatformsSafeArea) {
  struct Case {
    const char* what;
    int width, height;
    Rect safe;
    Vec2 min, max;
  };
  // Each edge is divided by the screen's size. In the last case the right edge is (50 + 900) /
  // 1000 = 0.95 and the top 1920 / 2000 = 0.96.
  const Case cases[] = {
      {"no notch", 1080, 2340, {0, 0, 1080, 2340}, {0, 0}, {1, 1}},
      {"a bar at the bottom", 1000, 2000, {0, 100, 1000, 1900}, {0, 0.05f}, {1, 1}},
      {"a notch at the top and a side cut", 1000, 2000, {50, 0, 900, 1920}, {0.05f, 0}, {0.95f, 0.96f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new runtime for each case, so that Get can find no area but the one just added.
    RuntimeFixture f;
    ScreenSafeArea& area = AddSafeArea(f, c.width, c.height, c.safe);
    EXPECT_TRUE(area.Valid);
    EXPECT_NEAR(area.Min.x, c.min.x, 1e-6);
    EXPECT_NEAR(area.Min.y, c.min.y, 1e-6);
    EXPECT_NEAR(area.Max.x, c.max.x, 1e-6);
    EXPECT_NEAR(area.Max.y, c.max.y, 1e-6);
    EXPECT_EQ(ScreenSafeArea::Get(), &area);
  }
}

TEST(ScreenSafeArea, OverrideAndBrokenAreas) {
  {
    RuntimeFixture f;
    f.runtime.GetScreen() = {1000, 2000, 420, {0, 0, 1000, 2000}};
    f.runtime.RegisterScene("Overridden", [](Scene& s) {
      auto& area = s.CreateObject("ScreenSafeArea").AddComponent<ScreenSafeArea>();
      // Set while the scene is being built, so the component already has its own area when it
      // wakes.
      area.Override = true;
      area.SafeArea = {0, 0, 1000, 1000};
    });
    f.runtime.LoadSceneNow("Overridden");
    const ScreenSafeArea* area = ScreenSafeArea::Get();
    ASSERT_NE(area, nullptr);
    // The top is 1000 / 2000 = 0.5, where the platform's full screen would give 1.
    EXPECT_EQ(area->Max, (Vec2{1, 0.5f})) << "the scene's own area, not the platform's";
  }
  // One NaN is enough to make the whole area invalid, and then both corners read as zero instead
  // of passing the NaN on to layouts.
  for (const Rect broken : {Rect{kNaN, 0, 1000, 2000}, Rect{0, 0, 1000, kNaN}}) {
    RuntimeFixture f;
    const ScreenSafeArea& area = AddSafeArea(f, 1000, 2000, broken);
    EXPECT_FALSE(area.Valid);
    EXPECT_EQ(area.Min, (Vec2{0, 0}));
    EXPECT_EQ(area.Max, (Vec2{0, 0}));
  }
  RuntimeFixture f;
  // Dividing by a size of 0 would give no usable fraction, so the area is invalid here too.
  const ScreenSafeArea& area = AddSafeArea(f, 0, 0, {0, 0, 0, 0});
  EXPECT_FALSE(area.Valid) << "no fractions of a screen without size";
}

namespace {

// One rectangle before and after the adjuster has woken. Anchors are fractions of the screen, so a
// safe edge at pixel 30 is 0.03.
struct AdjustCase {
  const char* what;
  Rect safe;  // on a 1000 x 1000 screen
  bool centerVertically;
  Vec2 anchorMin, anchorMax;
  Vec2 expectedMin, expectedMax;
};

// Clipping moves an anchor just where it reaches over: with {20, 30, 940, 910} the right limit is
// 0.96 and the top 0.94. Centring compares the margins: {0, 20, 1000, 940} leaves 20 below and 40
// above, so both become 40 and the height runs from 0.04 to 0.96. The sideways limits are not
// evened out in this way.
const AdjustCase kAdjustments[] = {
    {"no notch leaves a full-screen rectangle", {0, 0, 1000, 1000}, false, {0, 0}, {1, 1}, {0, 0}, {1, 1}},
    {"clipped on every side it reaches over",
     {20, 30, 940, 910},
     false,
     {0, 0},
     {1, 1},
     {0.02f, 0.03f},
     {0.96f, 0.94f}},
    {"a rectangle inside the safe area is kept",
     {20, 30, 940, 910},
     false,
     {0.2f, 0.2f},
     {0.8f, 0.6f},
     {0.2f, 0.2f},
     {0.8f, 0.6f}},
    {"centred: the larger margin on both sides",
     {0, 20, 1000, 940},
     true,
     {0, 0},
     {1, 1},
     {0, 0.04f},
     {1, 0.96f}},
    {"centred keeps its width", {30, 20, 940, 940}, true, {0, 0}, {1, 1}, {0.03f, 0.04f}, {0.97f, 0.96f}},
};

}  // namespace

TEST(SafeAreaAdjuster, KeepsItsRectangleInsideTheSafeArea) {
  for (const auto& c : kAdjustments) {
    SCOPED_TRACE(c.what);
    RuntimeFixture f;
    AddSafeArea(f, 1000, 1000, c.safe);
    Object& o = f.scene->CreateObject("Panel");
    auto& rect = o.AddComponent<Widgets::UiRect>();
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    // As in a scene being built: set up first, woken when it is whole.
    f.runtime.BeginBatch();
    // Without the batch the adjuster would wake inside AddComponent, before the flag is set on it.
    o.AddComponent<SafeAreaAdjuster>().centerVertically = c.centerVertically;
    f.runtime.EndBatch();
    EXPECT_NEAR(rect.anchorMin.x, c.expectedMin.x, 1e-6);
    EXPECT_NEAR(rect.anchorMin.y, c.expectedMin.y, 1e-6);
    EXPECT_NEAR(rect.anchorMax.x, c.expectedMax.x, 1e-6);
    EXPECT_NEAR(rect.anchorMax.y, c.expectedMax.y, 1e-6);
  }
}

TEST(SafeAreaAdjuster, LeavesTheRectangleWithoutAValidSafeArea) {
  RuntimeFixture f;
  // With no valid area the corners are zero, and clipping to them would shrink the panel to
  // nothing; its anchors have to stay as they are.
  AddSafeArea(f, 1000, 1000, {kNaN, 0, 0, 0});
  Object& o = f.scene->CreateObject("Panel");
  auto& rect = o.AddComponent<Widgets::UiRect>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  f.runtime.BeginBatch();
  o.AddComponent<SafeAreaAdjuster>().centerVertically = true;
  f.runtime.EndBatch();
  EXPECT_EQ(rect.anchorMin, (Vec2{0, 0}));
  EXPECT_EQ(rect.anchorMax, (Vec2{1, 1}));
}

TEST(SafeAreaAdjuster, WorksWhenItWakesBeforeTheSafeAreaInOneScene) {
  RuntimeFixture f;
  f.runtime.GetScreen() = {1000, 1000, 420, {0, 100, 1000, 900}};
  f.runtime.RegisterScene("Menu", [](Scene& s) {
    Object& panel = s.CreateObject("Panel");
    panel.AddComponent<Widgets::UiRect>().anchorMax = {1, 1};
    panel.GetComponent<Widgets::UiRect>()->anchorMin = {0, 0};
    // Added ahead of the safe area, yet it has to find that area's values: the bottom bar of 100
    // out of 1000 gives the 0.1 below.
    panel.AddComponent<SafeAreaAdjuster>();
    s.CreateObject("ScreenSafeArea").AddComponent<ScreenSafeArea>();
  });
  Scene& menu = f.runtime.LoadSceneNow("Menu");
  EXPECT_NEAR(menu.Find("Panel")->GetComponent<Widgets::UiRect>()->anchorMin.y, 0.1f, 1e-6);
}

TEST(ScreenSafeArea, ReadersKeepTheirOwnScenesAreaThroughASceneSwitch) {
  // The menu's area is only the lower half of the screen, so a reader that
  // took it would lay out in half the room.
  RuntimeFixture f;
  f.runtime.GetScreen() = {1080, 2340, 420, {0, 0, 1080, 2340}};
  f.runtime.RegisterScene("Menu", [](Scene& s) {
    auto& area = s.CreateObject("ScreenSafeArea").AddComponent<ScreenSafeArea>();
    area.Override = true;
    area.SafeArea = {0, 0, 1080, 1170};
  });
  f.runtime.RegisterScene(Scenes::kGameScene, [](Scene& s) {
    Scenes::BuildGameScene(s);
    Object& panel = s.CreateObject("Panel");
    panel.AddComponent<Widgets::UiRect>().anchorMin = {0, 0};
    panel.GetComponent<Widgets::UiRect>()->anchorMax = {1, 1};
    panel.AddComponent<SafeAreaAdjuster>();
  });
  f.runtime.LoadSceneNow("Menu");
  // The menu stays loaded beside the game, so two safe areas exist from here until the unload.
  Scene& game = f.runtime.LoadSceneNow(Scenes::kGameScene);  // both loaded while one replaces the other
  const ScreenSafeArea* own = game.Find("ScreenSafeArea")->GetComponent<ScreenSafeArea>();
  Object& panel = *game.Find("Panel");
  // Asked with an object, Get answers from that object's scene; asked without one, it gives the
  // area of the scene loaded first.
  EXPECT_EQ(ScreenSafeArea::Get(panel), own);
  EXPECT_NE(ScreenSafeArea::Get(), own) << "the menu's comes first among all scenes";
  EXPECT_EQ(panel.GetComponent<Widgets::UiRect>()->anchorMax, (Vec2{1, 1}));
  Game::ScreenPositioner* positioner = Game::ScreenPositioner::Get();
  const Render::Camera* camera = Render::Camera::Main();
  ASSERT_TRUE(positioner && camera);
  // The orthographic size is half the visible height, hence the 2.
  const float worldHeight = 2 * camera->orthographicSize;
  positioner->Position();
  // The game's area covers the full screen, so the heights match; with the menu's area this would
  // be half.
  EXPECT_FLOAT_EQ(positioner->worldSafeArea.height, worldHeight);

  f.Frames(1);
  f.runtime.UnloadSceneAsync("Menu");
  // The unload isn't immediate and needs frames to finish; after it the plain Get has just the
  // game's area left to find.
  f.Frames(3);
  EXPECT_EQ(ScreenSafeArea::Get(), own);
  // A new window size lays the game out again from the safe area it kept.
  f.runtime.GetScreen() = {1000, 2200, 420, {0, 0, 1000, 2000}};
  f.Frames(1);
  // The new safe area is 2000 of 2200 pixels high, so 10/11 of the world height is left. Position
  // isn't called here: the frame alone has to bring the new layout.
  EXPECT_NEAR(positioner->worldSafeArea.height, worldHeight * 2000 / 2200, 1e-4);
}
