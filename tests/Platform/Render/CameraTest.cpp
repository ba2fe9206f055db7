/*
 * Checks the camera's conversion between screen pixels and world units, and the choice of the main
 * camera among loaded scenes. Screen points start at the lower-left corner with y going up, and
 * the camera's position lies at the centre of the screen.
 */
#include <gtest/gtest.h>

#include "Platform/CoreTestSupport.h"
#include "Platform/Render/Camera.h"

using namespace Platform;
using namespace Platform::Render;
using TestSupport::RuntimeFixture;

TEST(Camera, ConvertsBetweenScreenPixelsAndWorldUnitsBothWays) {
  RuntimeFixture f;
  f.runtime.GetScreen().width = 1080;
  f.runtime.GetScreen().height = 1920;
  Camera& camera = f.scene->CreateObject("Camera").AddComponent<Camera>();
  // Half the visible height: 1920 pixels over 10 units give 192 a unit.
  camera.orthographicSize = 5;  // 192 pixels a unit
  EXPECT_FLOAT_EQ(camera.Aspect(), 0.5625f);
  EXPECT_FLOAT_EQ(camera.WorldHeight(), 10);
  EXPECT_FLOAT_EQ(camera.WorldWidth(), 5.625f);

  struct Case {
    Vec3 cameraAt;
    Vec2 screen;
    Vec3 world;
  };
  // For the fourth row, (348 - 540) / 192 is -1 and (1344 - 960) / 192 is 2. Each row is checked
  // in both directions.
  const Case cases[] = {
      {{0, 0}, {540, 960}, {0, 0}},          // the centre
      {{0, 0}, {1080, 1920}, {2.8125f, 5}},  // the upper-right corner
      {{0, 0}, {0, 0}, {-2.8125f, -5}},      // the lower-left corner
      {{0, 0}, {348, 1344}, {-1, 2}},
      {{1, -1}, {540, 960}, {1, -1}},  // the camera moved: the centre follows it
      {{1, -1}, {732, 960}, {2, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "," << c.screen.y);
    camera.GetObject().transform.localPosition = c.cameraAt;
    const Vec3 w = camera.ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-4);
    EXPECT_NEAR(w.y, c.world.y, 1e-4);
    const Vec2 s = camera.WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3);
  }
}

TEST(Camera, MainIsTheFirstActiveCameraOfTheFirstSceneThatHasOne) {
  RuntimeFixture f;
  EXPECT_EQ(Camera::Main(), nullptr);
  f.runtime.RegisterScene("Game", [](Scene& s) { s.CreateObject("GameCamera").AddComponent<Camera>(); });
  f.runtime.LoadSceneNow("Game");
  // The fixture's scene was loaded earlier but has no camera yet, so the search goes on to "Game".
  Camera* game = Camera::Main();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GetObject().GetName(), "GameCamera");

  Camera& off = f.scene->CreateObject("Off").AddComponent<Camera>();
  off.GetObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), game) << "an inactive camera is not looked at";
  Camera& first = f.scene->CreateObject("StartupCamera").AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), &first) << "the earlier loaded scene comes first";
  first.SetEnabled(false);
  // Disabling the component rules a camera out just as deactivating its object does.
  EXPECT_EQ(Camera::Main(), game);
}
