/*
 * Steps the game frame by frame and measures where things stand while screens change: first board,
 * keyboard and header of the whole game, then the wait sign, the root and the layer on their own.
 * Sixty frames make a second, so 0.25 s is 15 frames and 0.5 s is 30. Hiding a scene reports
 * through a shared context, whose two flags say when the next scene may show and when this one may
 * be unloaded.
 */
#include "Scripts/Game/SceneController.h"

#include <gtest/gtest.h>

#include "Platform/Render/Sprite.h"
#include "Platform/Widgets/Image.h"
#include "Platform/Widgets/UiRect.h"
#include "Scripts/Game/GameRoot.h"
#include "Scripts/Game/SceneLayer.h"
#include "Scripts/Game/WaitIndicator.h"
#include "tests/Platform/CoreTestSupport.h"
#include "tests/Support/GameHarness.h"

namespace Game {
namespace {

using Engine::Scenes::HideSceneContext;
using Engine::Scenes::SceneName;
using TestSupport::GameHarness;

// A snapshot by value: the one taken at the first frame stays as it was while the game runs on.
// Board and keyboard are in world units, the header in heights of its parent.
struct Screen {
  float boardX, keyboardX, headerAnchorY;
};

// The header is a UI rectangle and its slide shows in its anchor, not in the local position as
// with the other two.
Screen Read(GameHarness& game) {
  const auto* header = Platform::Object::Find("TopHeader")->GetComponent<Platform::Widgets::UiRect>();
  return {game.Board().GetObject().transform.localPosition.x,
          game.Keyboard().GetObject().transform.localPosition.x, header->anchorMin.y};
}

TEST(SceneController, TheGameScreenSlidesInAtOnceAndIsReadyHalfASecondLater) {
  GameHarness game("normal1", 1);
  game.Boot({"--start", "normal1", "1"});
  // Loaded with the start-up scene, nothing of the game on screen.
  game.Frames(1);
  const float width = game.Positioner().worldWidth;
  const Screen first = Read(game);
  EXPECT_TRUE(game.Board().GetObject().ActiveInHierarchy());
  EXPECT_TRUE(game.Keyboard().GetObject().ActiveInHierarchy());
  EXPECT_FLOAT_EQ(first.boardX, width);
  EXPECT_FLOAT_EQ(first.keyboardX, width);
  EXPECT_FLOAT_EQ(first.headerAnchorY, 2) << "one parent height above its place";
  EXPECT_EQ(game.Board().columns, 5) << "the puzzle starts with the entrance";

  // With the frame above these make 30, and the screen is still moving. Frame 31, half a second
  // after the first one, brings it to its place and makes it ready.
  game.Frames(29);
  EXPECT_FALSE(SceneController::Get()->IsSceneReady());
  EXPECT_GT(Read(game).boardX, 0);
  game.Frames(1);
  EXPECT_TRUE(SceneController::Get()->IsSceneReady());
  const Screen last = Read(game);
  EXPECT_FLOAT_EQ(last.boardX, 0);
  EXPECT_FLOAT_EQ(last.keyboardX, 0);
  EXPECT_FLOAT_EQ(last.headerAnchorY, 1);
}

TEST(SceneController, TheHeaderLeadsTheWayOutAndTheBoardFollowsAFewFramesLater) {
  GameHarness game("normal1", 1);
  auto context = std::make_shared<HideSceneContext>();
  SceneController::Get()->HideScene(SceneName::MainMenu, context);
  int showNext = 0, unload = 0;
  float boardWhenShown = -1, headerWhenShown = -1;
  // The positions are taken in the very frame the first flag turns true. Should the second flag
  // stay false, the loop gives up after 60 frames and unload is left at 0, which fails the check
  // below instead of hanging.
  for (int frame = 1; frame <= 60 && !unload; ++frame) {
    game.Frames(1);
    if (context->CanShowNextScene && !showNext) {
      showNext = frame;
      boardWhenShown = Read(game).boardX;
      headerWhenShown = Read(game).headerAnchorY;
    }
    if (context->CanUnloadScene) unload = frame;
  }
  EXPECT_EQ(showNext, 9);  // 0.15 s
  // 9 frames plus 30 more.
  EXPECT_EQ(unload, 39);   // 0.5 s more
  EXPECT_FLOAT_EQ(boardWhenShown, 0) << "the board starts out only now";
  EXPECT_GT(headerWhenShown, 1);
  const Screen gone = Read(game);
  EXPECT_FLOAT_EQ(gone.boardX, game.Positioner().worldWidth);
  EXPECT_FLOAT_EQ(gone.keyboardX, game.Positioner().worldWidth);
  EXPECT_FLOAT_EQ(gone.headerAnchorY, 2);
}

// Joins the GoogleTest fixture with the runtime one, for parts that need a scene but not the whole
// game.
struct SceneElements : ::testing::Test, TestSupport::RuntimeFixture {};

TEST_F(SceneElements, TheWaitSignGrowsSpinsAndShrinksAway) {
  Platform::Object& o = scene->CreateObject("WaitIndicator");
  o.AddComponent<Platform::Render::Sprite>();
  auto& sign = o.AddComponent<WaitIndicator>();
  sign.Show();
  EXPECT_EQ(o.transform.localScale.x, 0);
  Frames(15);  // 0.25 s
  EXPECT_FLOAT_EQ(o.transform.localScale.x, 1);
  EXPECT_FLOAT_EQ(o.transform.localScale.z, 1);
  EXPECT_FLOAT_EQ(o.transform.localRotationZ, -15) << "a degree a frame, clockwise";
  sign.Hide();
  Frames(15);
  EXPECT_TRUE(o.ActiveSelf()) << "still shrinking";
  // Shrinking takes as long as growing, 15 frames, and the object is switched off only after that,
  // so it does not vanish while still visible.
  Frames(2);
  EXPECT_FALSE(o.ActiveSelf());
  EXPECT_FLOAT_EQ(o.transform.localScale.x, 0);
}

TEST_F(SceneElements, TheRootWaitsASlideAwayAndTheLayerFadesIn) {
  Platform::Object& rootObject = scene->CreateObject("GameRoot");
  // Set before the component is added, because the root takes the position it finds as its place
  // and moves away from there. With 2 instead of 0, a slide to a fixed position would not pass.
  rootObject.transform.localPosition.x = 2;
  auto& root = rootObject.AddComponent<GameRoot>();
  EXPECT_GT(root.SlideX(), 0);
  EXPECT_FLOAT_EQ(rootObject.transform.localPosition.x, 2 + root.SlideX());
  root.Show();
  Frames(31);
  EXPECT_FLOAT_EQ(rootObject.transform.localPosition.x, 2);
  root.Hide();
  Frames(31);
  EXPECT_FLOAT_EQ(rootObject.transform.localPosition.x, 2 + root.SlideX());

  Platform::Object& layerObject = scene->CreateObject("SceneLayer");
  // The alpha of 0.8 is where the fade has to end, not at 1. Only alpha is animated, so red stays
  // at 0.1 from the start.
  auto& image = layerObject.AddComponent<Platform::Widgets::Image>(Platform::Color{0.1f, 0.2f, 0.3f, 0.8f});
  auto& layer = layerObject.AddComponent<SceneLayer>();
  layer.Hide();
  EXPECT_FALSE(layerObject.ActiveSelf());
  layer.ShowAnimation();
  EXPECT_TRUE(layerObject.ActiveSelf());
  EXPECT_EQ(image.GetColor().a, 0);
  EXPECT_EQ(image.GetColor().r, 0.1f);
  Frames(30);
  // Out-cubic at half time has covered 1 - 0.5 * 0.5 * 0.5 = 0.875 of the way, so alpha is near
  // 0.7. A linear fade would stand at 0.4 and fail.
  EXPECT_GT(image.GetColor().a, 0.5f) << "out-cubic is past halfway at half time";
  Frames(31);
  EXPECT_FLOAT_EQ(image.GetColor().a, 0.8f);
}

}  // namespace
}  // namespace Game
