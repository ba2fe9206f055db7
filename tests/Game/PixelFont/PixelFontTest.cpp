/*
 * Feeds small font texts to a PixelFont and checks the position lists it hands back per letter,
 * then the error that each malformed text raises. A text has one line per letter: the letter, '#',
 * then pixels split by ';', each a column and a row split by ','. A load either replaces the font
 * or throws and leaves it as it was. The last test runs several scenes at once and checks whose
 * font the static lookup returns.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Core/Scene.h"
#include "Scripts/Game/PixelFont/PixelFont.h"
#include "tests/Platform/CoreTestSupport.h"

namespace Game::PixelFont {
namespace {

using Positions = std::vector<PixelPosition>;

TEST(PixelFont, ReadsPositionsInFileOrder) {
  PixelFont font;
  font.LoadFromText("A#1,0;2,0;3,0\nI#2,6;2,0\nb#0,0");
  EXPECT_EQ(font.GlyphCount(), 3u);
  EXPECT_EQ(font.GetPixelsPositions("A"), (Positions{{1, 0}, {2, 0}, {3, 0}}));
  EXPECT_EQ(font.GetPixelsPositions("I"), (Positions{{2, 6}, {2, 0}}));
  // Letters are keys as written.
  EXPECT_EQ(font.GetPixelsPositions("b"), (Positions{{0, 0}}));
  EXPECT_THROW(font.GetPixelsPositions("B"), std::out_of_range);
}

// A line may end in a carriage return, even the last one with no newline behind it, so text with
// Windows line ends reads the same. Blanks are dropped only at the edges of a number: "1 2" is an
// error in the table further down.
TEST(PixelFont, ToleratesBlanksAroundNumbers) {
  PixelFont font;
  font.LoadFromText("A#1, 0; 2 ,1;3,2\r\nB#4,6\r");
  EXPECT_EQ(font.GetPixelsPositions("A"), (Positions{{1, 0}, {2, 1}, {3, 2}}));
  EXPECT_EQ(font.GetPixelsPositions("B"), (Positions{{4, 6}}));
}

TEST(PixelFont, LaterLineWins) {
  PixelFont font;
  font.LoadFromText("A#0,0\nA#4,4");
  EXPECT_EQ(font.GetPixelsPositions("A"), (Positions{{4, 4}}));
}

TEST(PixelFont, ListIsSharedAndStable) {
  PixelFont font;
  font.LoadFromText("A#0,0\nB#1,1");
  // Compares addresses, not contents: a second lookup hands out the same vector, not a fresh copy.
  EXPECT_EQ(&font.GetPixelsPositions("A"), &font.GetPixelsPositions("A"));
}

TEST(PixelFont, MissingLetterNamesIt) {
  PixelFont font;
  font.LoadFromText("A#0,0");
  try {
    font.GetPixelsPositions("Q");
    FAIL() << "no error";
  } catch (const std::out_of_range& error) {
    // The quotes are part of the search, so a Q elsewhere in the message is not enough.
    EXPECT_NE(std::string(error.what()).find("\"Q\""), std::string::npos) << error.what();
  }
}

TEST(PixelFont, MalformedTextFailsAndKeepsTheOldFont) {
  // Lines count from 1, and a newline at the end opens one more, empty line. A pixel is split at
  // its first ',', so "1,2,3" leaves "2,3" as the bad number. -2147483648 still fits 32 bits and
  // gets as far as the grid check, while 99999999999 already fails as a number.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"A#0,0\nB", "Pixel font line 2: no '#'"},
      {"A#0,0\n\nB#1,1", "Pixel font line 2: empty line"},
      {"A#0,0\n", "Pixel font line 2: empty line"},
      {"", "Pixel font line 1: empty line"},
      {"A#", "Pixel font line 1: pixel \"\" has no ','"},
      {"A#0,0;", "Pixel font line 1: pixel \"\" has no ','"},
      {"A#0;1", "Pixel font line 1: pixel \"0\" has no ','"},
      {"A#x,1", "Pixel font line 1: bad number \"x\""},
      {"A#1,", "Pixel font line 1: bad number \"\""},
      {"A#1,2,3", "Pixel font line 1: bad number \"2,3\""},
      {"A#1 2,3", "Pixel font line 1: bad number \"1 2\""},
      {"A#99999999999,0", "Pixel font line 1: bad number \"99999999999\""},
      {"A#0,0\nB#5,0", "Pixel font line 2: pixel 5,0 is outside the 5 by 7 grid"},
      {"A#4,7", "Pixel font line 1: pixel 4,7 is outside the 5 by 7 grid"},
      {"A#-1,3", "Pixel font line 1: pixel -1,3 is outside the 5 by 7 grid"},
      {"A#0,-2147483648", "Pixel font line 1: pixel 0,-2147483648 is outside the 5 by 7 grid"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    PixelFont font;
    // 4,6 is the far corner of the grid, as columns run from 0 to 4 and rows from 0 to 6. It is
    // loaded first so that the check after the catch can tell whether a failed load touched the
    // old letters.
    font.LoadFromText("Z#4,6");
    try {
      font.LoadFromText(c.text);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) { EXPECT_EQ(std::string(error.what()), c.message); }
    EXPECT_EQ(font.GetPixelsPositions("Z"), (Positions{{4, 6}}));
  }
}

}  // namespace
}  // namespace Game::PixelFont

// The menu and the game screen each carry a font, and both are loaded
// during a switch: what a scene keeps must be its own.
TEST(PixelFont, AReaderFindsTheFontOfItsOwnSceneFirst) {
  TestSupport::RuntimeFixture f;
  f.runtime.RegisterScene("Other", [](Platform::Scene& scene) {
    scene.CreateObject("PixelFont").AddComponent<Game::PixelFont::PixelFont>();
    scene.CreateObject("Reader");
  });
  f.runtime.RegisterScene("Bare", [](Platform::Scene& scene) { scene.CreateObject("Reader"); });
  auto& first = f.scene->CreateObject("PixelFont").AddComponent<Game::PixelFont::PixelFont>();
  Platform::Scene& other = f.runtime.LoadSceneNow("Other");
  Platform::Scene& bare = f.runtime.LoadSceneNow("Bare");
  using Game::PixelFont::PixelFont;
  // Bare has no font, so its reader falls back to the first scene's font, the same one that the
  // call without an object returns.
  EXPECT_EQ(PixelFont::Get(), &first);
  EXPECT_EQ(PixelFont::Get(*other.Find("Reader")), other.Find("PixelFont")->GetComponent<PixelFont>());
  EXPECT_EQ(PixelFont::Get(*bare.Find("Reader")), &first);
}
