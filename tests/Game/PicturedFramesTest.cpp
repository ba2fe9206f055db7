// The frame drawer keeps cells and keys as pictures and redraws only where a
// frame changed. Whatever it does, the screen must show what drawing the
// whole frame anew shows, pixel for pixel, in every frame of a game.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "Platform/Frame/FrameDrawer.h"
#include "Platform/Headless/OffscreenTarget.h"
#include "Platform/Render/DrawListPlayer.h"
#include "Platform/Render/Renderer.h"
#include "Platform/Widgets/UiRect.h"
#include "tests/Support/GameHarness.h"

namespace {

constexpr int kWidth = 540, kHeight = 1170;

TestSupport::HarnessScreen Phone() {
  TestSupport::HarnessScreen screen;
  screen.width = kWidth;
  screen.height = kHeight;
  screen.safeArea = {0, 0, kWidth, kHeight};
  return screen;
}

class PicturedFrames : public ::testing::Test {
 protected:
  explicit PicturedFrames(const char* pack = "daily6") : game{pack, 1, Phone()} {}  // AROUND

  TestSupport::GameHarness game;
  Platform::Headless::OffscreenTarget target{kWidth, kHeight};
  int frame = 0;

  std::vector<uint32_t> Pixels() {
    SDL_RenderFlush(target.Renderer().Get());
    const SDL_Surface* s = target.Surface();
    std::vector<uint32_t> out(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
    for (int y = 0; y < s->h; ++y)
      std::memcpy(&out[static_cast<size_t>(y) * static_cast<size_t>(s->w)],
                  static_cast<const uint8_t*>(s->pixels) + y * s->pitch, static_cast<size_t>(s->w) * 4);
    return out;
  }

  // Draws the frame both ways; a failure names the frame and the first pixel.
  void Compare() {
    ++frame;
    Platform::Frame::DrawFrame(game.Runtime(), target.Renderer(), {0, 0, 0, 1}, target.Surface());
    const std::vector<uint32_t> kept = Pixels();
    Platform::Frame::DrawFrameAnew(game.Runtime(), target.Renderer(), {0, 0, 0, 1}, target.Surface());
    const std::vector<uint32_t> anew = Pixels();
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < kept.size(); ++i) {
      if (kept[i] != anew[i] && differing++ == 0) first = i;
    }
    ASSERT_EQ(differing, 0u) << "frame " << frame << ": first at x " << first % kWidth << ", y "
                             << first / kWidth << ": " << std::hex << kept[first] << " instead of "
                             << anew[first];
  }
  void Frames(
      int n, const std::function<void(Platform::Input&)>& feed = [](Platform::Input&) {}) {
    for (int i = 0; i < n && !HasFatalFailure(); ++i) {
      game.Frame(feed);
      Compare();
    }
  }
  void Tap(const std::string& key) {
    const Platform::Vec2 at = game.KeyScreenPoint(key);
    Frames(1, [at](Platform::Input& input) { input.FeedPointerDown(at); });
    Frames(1, [at](Platform::Input& input) { input.FeedPointerUp(at); });
    Frames(4);
  }
};

TEST_F(PicturedFrames, ShowWhatDrawingAnewShowsWhileTypingRevealingShakingAndUnderADialog) {
  Frames(20);  // idle: the cells and keys get their pictures
  for (const char* letter : {"S", "I", "N", "G", "E", "R"}) Tap(letter);
  game.Board().EnterWord();
  while (game.Board().IsChecking() && !HasFatalFailure()) Frames(1);
  Frames(30);
  // A word the dictionary does not know shakes its row.
  for (int i = 0; i < 6; ++i) game.Board().EnterLetter("Q");
  Frames(4);
  game.Board().EnterWord();
  Frames(40);
  for (int i = 0; i < 6; ++i) game.Board().RemoveLastLetter();
  Frames(10);
  // The statistics panel slides in over its dim, and stays.
  game.Controller().OnStatisticsClick();
  Frames(80);
  // The level is won under it: the panel comes in anew with the result,
  // its labels leaving the screen and coming back into view.
  for (const char* letter : {"A", "R", "O", "U", "N", "D"}) game.Board().EnterLetter(letter);
  game.Board().EnterWord();
  while (game.Board().IsChecking() && !HasFatalFailure()) Frames(1);
  EXPECT_TRUE(game.Board().blocked) << "the level was not won";
  Frames(150);

  const Platform::Render::DrawListPlayer& player = target.Renderer().Player();
  EXPECT_GT(player.GroupRenders(), 50u) << "the cells and keys were never pictured";
  EXPECT_GT(player.PartFrames(), 50u) << "no frame was drawn only where it changed";
  EXPECT_GT(player.UnderlaidFrames(), 20u) << "the dialogs were never drawn over the kept picture under them";
  EXPECT_GT(player.CoveredFrames(), 20u) << "the dim was blended under the panel's card too";
}

class PicturedFramesOfAPack : public PicturedFrames {
 protected:
  PicturedFramesOfAPack() : PicturedFrames("normal1") {}
};

TEST_F(PicturedFramesOfAPack, ShowWhatDrawingAnewShowsOnToTheNextLevelUnderTheFadingDim) {
  Frames(20);
  for (const char c : game.Board().solution) game.Board().EnterLetter(std::string(1, c));
  game.Board().EnterWord();
  Frames(240);  // the reveal, then the statistics panel over its dim
  ASSERT_TRUE(game.Board().blocked) << "the level was not won";
  // NEXT: the panel slides out, the next level comes in under the dim, and
  // the dim fades out over it.
  const auto& player = target.Renderer().Player();
  const uint64_t underlaid = player.UnderlaidFrames(), covered = player.CoveredItems();
  const uint64_t bands = player.UnderBands();
  const uint64_t renders = player.GroupRenders(), made = player.TexturesMade();
  const Platform::Rect next =
      Platform::Object::Find("NextButton")->GetComponent<Platform::Widgets::UiRect>()->GetWorldRect();
  const Platform::Vec2 at{next.x + next.width / 2, next.y + next.height / 2};
  Frames(1, [at](Platform::Input& input) { input.FeedPointerDown(at); });
  Frames(1, [at](Platform::Input& input) { input.FeedPointerUp(at); });
  Frames(120);
  EXPECT_EQ(game.Controller().GetLevelNumber(), 2) << "the next level did not open";
  EXPECT_GT(player.UnderlaidFrames(), underlaid + 10) << "the dim did not fade over the kept picture";
  EXPECT_GT(player.CoveredItems(), covered) << "the level come in under the panel was drawn whole";
  EXPECT_GE(player.UnderBands(), bands + 8)
      << "the picture under the dim was not made while the panel slid out";
  EXPECT_GT(player.GroupRenders(), renders + 20) << "the next level's cells and keys were not pictured";
  EXPECT_LT(player.TexturesMade() - made, (player.GroupRenders() - renders) / 4)
      << "the next level's pictures were not drawn on the textures the last level left";
}

}  // namespace
