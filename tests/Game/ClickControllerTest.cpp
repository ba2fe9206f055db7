/*
 * Feeds taps and physical key presses through the game harness and checks what reaches the board.
 * A tap is turned from a screen point into a world point and matched with a key's rectangle, while
 * physical keys are handled as a batch once a frame. Input is dropped while the board is checking,
 * the keyboard is hidden or a dialog blocks play. When a tap and a key press share a frame, the
 * row must still be checked only once.
 */
#include <gtest/gtest.h>

#include "Platform/Io/DataFolder.h"
#include "Scripts/Engine/GameEngine.h"
#include "Support/GameHarness.h"

using Platform::Key;
using TestSupport::GameHarness;

TEST(ClickController, TapsOnKeysEnterDeleteAndSubmit) {
  GameHarness game("normal1", 1);
  game.TypeWord("CRANX", false);
  EXPECT_EQ(game.RowLetters(0), "CRANX");
  game.TapKey("DEL");
  game.TapKey("E");
  EXPECT_EQ(game.RowLetters(0), "CRANE");
  game.TapKey("ENT");
  EXPECT_TRUE(game.Board().blocked);
  EXPECT_EQ(game.Board().tries, 1);
}

TEST(ClickController, TapBetweenKeysOrOnTheirEdges) {
  GameHarness game("normal1", 1);
  const auto& p = game.Positioner();
  // Keys 0 and 1 are Q and W. Their rectangles are in world units, so a point goes through the
  // camera before it can be tapped.
  const Platform::Rect q = p.GetKeyboardKeyRect(0), w = p.GetKeyboardKeyRect(1);
  const auto* camera = Platform::Render::Camera::Main();
  const auto screen = [&](float x, float y) { return camera->WorldToScreenPoint({x, y, 0}); };
  game.TapScreen(screen((q.xMax() + w.x) / 2, q.center().y));  // the gap between Q and W
  EXPECT_EQ(game.RowLetters(0), "_____");
  EXPECT_TRUE(game.Keyboard().GetKeyAtWorldPosition({q.xMax(), q.center().y, 0}) != nullptr)
      << "a point on the edge is on the key";
  EXPECT_EQ(game.Keyboard().GetKeyAtWorldPosition({(q.xMax() + w.x) / 2, q.center().y, 0}), nullptr);
  game.TapKey("Q");
  EXPECT_EQ(game.RowLetters(0), "Q____");
}

TEST(ClickController, PhysicalKeysOfOneFrameInOrder) {
  GameHarness game("normal1", 1);
  game.PressKeys({Key::E, Key::D, Key::C, Key::B, Key::A});
  EXPECT_EQ(game.RowLetters(0), "EDCBA") << "letters of one frame go in the order they went down";
  // Backspace first, then Return: the row is one short and nothing is checked.
  game.PressKeys({Key::Return, Key::Backspace});
  EXPECT_EQ(game.RowLetters(0), "EDCB_");
  EXPECT_EQ(game.Board().tries, 0);
  // Y fills the fifth place and the delete takes it away again. Were the delete first, the row
  // would read EDCY_.
  game.PressKeys({Key::Backspace, Key::Y});
  EXPECT_EQ(game.RowLetters(0), "EDCB_") << "the delete comes after the frame's letters";
  game.PressKeys({Key::Escape});  // not a game-screen key
  EXPECT_EQ(game.RowLetters(0), "EDCB_");
  game.PressKeys({Key::Backspace});
  game.PressKeys({Key::O, Key::O});
  EXPECT_EQ(game.RowLetters(0), "EDCOO") << "a letter that went down twice in a frame counts twice";
}

TEST(ClickController, NothingReachesABlockedBoardOrAHiddenKeyboard) {
  GameHarness game("normal1", 1);
  game.TypeWord("CRANE");
  ASSERT_TRUE(game.Board().blocked);
  game.PressKeys({Key::H});
  game.TapKey("O");
  // Finishing the check moves the board to row 1, where a key that had been queued instead of
  // dropped would show up.
  game.FinishCheck();
  EXPECT_EQ(game.RowLetters(1), "_____") << "keys during a check are dropped";

  game.Keyboard().GetObject().SetActive(false);
  game.PressKeys({Key::H});
  EXPECT_EQ(game.RowLetters(1), "_____");
  game.Keyboard().ShowAndPosition();
  game.PressKeys({Key::H});
  EXPECT_EQ(game.RowLetters(1), "H____");

  // A dialog on screen: its backdrop, or the flag that stays set until the
  // dialog has finished closing.
  Engine::GameEngine& engine = *Engine::GameEngine::Get();
  Platform::Object& backdrop = *Platform::Object::Find("DialogBackdrop");
  // Each pass sets one block and clears the other, which shows that either is enough without the
  // other.
  for (const bool byFlag : {true, false}) {
    SCOPED_TRACE(byFlag);
    engine.GamePlayBlocked = byFlag;
    backdrop.SetActive(!byFlag);
    game.PressKeys({Key::O});
    game.TapKey("O");
    EXPECT_EQ(game.RowLetters(1), "H____");
    engine.GamePlayBlocked = false;
    backdrop.SetActive(false);
  }
  game.TapKey("O");
  EXPECT_EQ(game.RowLetters(1), "HO___");
}

TEST(ClickController, KeyPressesNeverShrinkAKeyForGood) {
  GameHarness game("normal1", 1);
  Game::Keyboard::KeyboardKey* key = game.Keyboard().GetKeyForLetter("Q");
  ASSERT_EQ(key, game.Keyboard().GetRows()[0][0]);
  // Letters are looked up by exact case.
  EXPECT_EQ(game.Keyboard().GetKeyForLetter("q"), nullptr);
  game.TapKey("Q");
  game.TapKey("Q");
  game.TapKey("Q");
  // The three taps restart the press animation in quick succession. The wait lets the last one
  // finish, and the scale must be back at 1.
  game.Frames(30);
  EXPECT_FLOAT_EQ(key->GetObject().transform.localScale.x, 1.0f);
}

TEST(ClickController, EnterTapAndKeysInOneFrameCheckTheRowOnce) {
  struct Case {
    Platform::Key key;
    const char* name;
  };
  for (const Case& c :
       {Case{Key::Return, "return"}, Case{Key::Backspace, "backspace"}, Case{Key::S, "letter"}}) {
    SCOPED_TRACE(c.name);
    GameHarness game("normal1", 3);
    game.TypeWord("CRANE", false);
    const Platform::Vec2 enter = game.KeyScreenPoint("ENT");
    // Both inputs arrive in the same frame on a full row. Once the tap has submitted it, Return
    // must not submit again, Backspace must not remove the E, and S must not land in the next row.
    game.Frame([&](Platform::Input& input) {
      input.FeedPointerDown(enter);
      input.FeedKeyDown(c.key);
    });
    game.FinishCheck();
    EXPECT_EQ(game.Board().tries, 1);
    EXPECT_EQ(game.RowLetters(0), "CRANE") << "the checked row keeps its letters";
    EXPECT_EQ(game.Board().currentRow, 1);
    EXPECT_EQ(game.RowLetters(1), "_____");
    game.Guess("HOUSE");
    // The save is compared as raw text, so a word stored twice, a lost one or a different level
    // would all fail.
    EXPECT_EQ(Platform::Io::DataFolder::ReadText("gamesave-normal1.json").value_or(""),
              R"({"level":3,"words":["CRANE","HOUSE"]})");
  }
}

TEST(ClickController, NothingGetsThroughWhileThePlayIsBlocked) {
  GameHarness game("normal1", 1);
  const auto* key = game.Keyboard().GetKeyForLetter("Q");
  EXPECT_TRUE(key->TakesTapsNow());
  Engine::GameEngine::Get()->GamePlayBlocked = true;  // a dialog or an advert covers the screen
  EXPECT_FALSE(key->TakesTapsNow());
  // Clears the record of earlier sounds, so that a click in it could come only from the blocked
  // inputs below.
  Platform::Sdl::Audio::ClearPlayed();
  game.TapKey("Q");
  game.PressKeys({Key::A});
  EXPECT_EQ(game.RowLetters(0), "_____");
  EXPECT_TRUE(Platform::Sdl::Audio::Played().empty()) << "no click either";
  Engine::GameEngine::Get()->GamePlayBlocked = false;
  game.TapKey("Q");
  EXPECT_EQ(game.RowLetters(0), "Q____");
}
