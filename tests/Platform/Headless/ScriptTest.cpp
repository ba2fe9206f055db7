/*
 * Gives script texts to Script::Parse and checks either the commands that come out or the
 * Script::Error that is thrown; no script is run here. Each command carries its kind, its source
 * line and the values that kind uses. Errors start with the script's name and line, which the
 * caller supplies as the second argument to Parse. Some checks look beyond the text: file commands
 * need an existing folder, and taps are held against the screen when its size is passed.
 */
#include "Platform/Headless/Script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Platform::Headless {
namespace {

using Kind = ScriptCommand::Kind;

TEST(ScriptTest, ReadsEveryCommandAndSkipsBlanksAndComments) {
  // The text also mixes in a Windows line end, leading spaces, an upper-case .PNG and a last line
  // without a newline, all of which must be accepted.
  const Script script = Script::Parse(
      "# a comment\n"
      "\n"
      "tap 540 1170\r\n"
      "  key Backspace   # trailing comment\n"
      "keys E d E#c\n"
      "hold return 0.5\n"
      "wait 1.25\n"
      "frames 3\n"
      "screenshot \"./first shot #1.PNG\"\n"
      "clipboard share.txt\n"
      "tree \"screen.json\"  # a quoted name\n"
      "press Packs/normal1\n"
      "now 2027-01-05 00:00:10\n"
      "quit\n"
      "screen 2340X1080",
      "s.txt");
  const auto& c = script.Commands();
  ASSERT_EQ(c.size(), 13u);
  EXPECT_EQ(c[12].kind, Kind::Screen);
  EXPECT_EQ(c[12].width, 2340);
  EXPECT_EQ(c[12].height, 1080);
  EXPECT_EQ(c[0].kind, Kind::Tap);
  EXPECT_EQ(c[0].line, 3);
  // The point stays as written, with Y from the top; the parser does not turn it over.
  EXPECT_EQ(c[0].point, (Vec2{540, 1170}));
  EXPECT_EQ(c[1].kind, Kind::Key);
  // Key names may be written in either case, unlike command names: "Tap" is refused in the next
  // test.
  EXPECT_EQ(c[1].key, Key::Backspace);
  EXPECT_EQ(c[2].kind, Kind::Keys);
  // A key named twice stays twice, in the order written.
  EXPECT_EQ(c[2].keys, (std::vector<Key>{Key::E, Key::D, Key::E})) << "a # inside a word starts a comment";
  EXPECT_EQ(c[3].kind, Kind::Hold);
  EXPECT_EQ(c[3].key, Key::Return);
  EXPECT_DOUBLE_EQ(c[3].seconds, 0.5);
  EXPECT_EQ(c[4].kind, Kind::Wait);
  EXPECT_DOUBLE_EQ(c[4].seconds, 1.25);
  EXPECT_EQ(c[5].frames, 3);
  // The folder part is "./", which exists; a folder that does not would be an error already at
  // parsing.
  EXPECT_EQ(c[6].file, "./first shot #1.PNG") << "quotes hold spaces and a #";
  EXPECT_EQ(c[7].kind, Kind::Clipboard);
  EXPECT_EQ(c[7].file, "share.txt");
  EXPECT_EQ(c[8].kind, Kind::Tree);
  EXPECT_EQ(c[8].file, "screen.json");
  EXPECT_EQ(c[9].kind, Kind::Press);
  EXPECT_EQ(c[9].name, "Packs/normal1");
  EXPECT_EQ(c[10].kind, Kind::Now);
  EXPECT_EQ(Clock::FormatLocalDateTime(c[10].reading), "2027-01-05 00:00:10");
  EXPECT_EQ(c[11].kind, Kind::Quit);
  EXPECT_EQ(c[11].line, 14);
}

TEST(ScriptTest, ABadLineIsNamedWithItsNumber) {
  struct Case {
    const char* text;
    int line;
    const char* message;
  };
  // A message may be just a part of the full text. The folder cases rely on the working directory
  // having no "nowhere", "no such" or "s.txt". Numbers are checked for range as well as form:
  // 1e300 is a valid number but too long a wait, and February 30 is well formed but no date.
  const Case cases[] = {
      {"frames 1\njump 3", 2, "s.txt:2: unknown command 'jump'"},
      {"Tap 1 2", 1, "unknown command 'Tap'"},
      {"tap 10", 1, "s.txt:1: missing Y (tap X Y)"},
      {"tap", 1, "missing X Y"},
      {"tap 1 2 3", 1, "extra argument '3' (tap X Y)"},
      {"tap -1 2", 1, "tap: X must be a pixel position, 0 or more, got '-1'"},
      {"tap 1 abc", 1, "tap: Y must be a pixel position"},
      {"tap 1 nan", 1, "tap: Y must be"},
      {"\n\n\nkey", 4, "s.txt:4: missing NAME"},
      {"key space", 1,
       "unknown key 'space' (a to z, backspace, return, escape, tab, shift, left, right, up, down)"},
      {"key F12", 1, "unknown key 'F12'"},
      {"key a b", 1, "extra argument 'b'"},
      {"keys", 1, "missing NAME (keys NAME ...)"},
      {"keys a f1", 1, "unknown key 'f1'"},
      {"press", 1, "missing NAME (press NAME)"},
      {"press Key Q", 1, "extra argument 'Q'"},
      {"tree", 1, "missing FILE (tree FILE)"},
      {"hold q", 1, "missing SECONDS"},
      {"hold ctrl 1", 1, "unknown key 'ctrl'"},
      {"hold a -0.1", 1, "hold: SECONDS must be a number of seconds, 0 or more, got '-0.1'"},
      {"wait -1", 1, "wait: SECONDS must be a number of seconds, 0 or more, got '-1'"},
      {"wait soon", 1, "wait: SECONDS must be"},
      {"wait 1e300", 1, "wait: SECONDS must be"},
      {"frames 2.5", 1, "frames: N must be a whole number of frames"},
      {"frames -3", 1, "frames: N must be"},
      {"screenshot", 1, "missing FILE.png"},
      {"clipboard", 1, "missing FILE"},
      {"clipboard a.txt b.txt", 1, "extra argument 'b.txt'"},
      {"screenshot shot.jpg", 1, "must end in .png"},
      {"screenshot a.png b.png", 1, "extra argument 'b.png'"},
      {"screenshot nowhere/a.png", 1, "screenshot: the folder 'nowhere' does not exist"},
      {"tree \"no such/t.json\"", 1, "tree: the folder 'no such' does not exist"},
      {"clipboard s.txt/c.txt", 1, "clipboard: the folder 's.txt' does not exist"},
      {"clipboard \"a b.txt", 1, "a quoted word has no closing quote"},
      {"tree \"\"", 1, "tree: the file name is empty"},
      {"quit now", 1, "extra argument 'now'"},
      {"now 2027-01-05", 1, "missing HH:MM:SS (now YYYY-MM-DD HH:MM:SS)"},
      {"now 2027-02-30 00:00:00", 1, "now: the reading must be"},
      {"now 2027-01-05 24:00:00", 1, "got '2027-01-05 24:00:00'"},
      {"now 1969-12-31 23:59:59", 1, "now: the reading must be"},
      {"now 2027-01-05 00:00:00 x", 1, "extra argument 'x'"},
      {"screen", 1, "missing WxH (screen WxH)"},
      {"screen 1080", 1, "screen: the size must be WxH"},
      {"screen 0x100", 1, "got '0x100'"},
      {"screen 100x-5", 1, "screen: the size must be"},
      {"screen 99999x100", 1, "screen: the size must be"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Caught by hand, since EXPECT_THROW would not give access to the line and the text.
    // ADD_FAILURE does not stop the loop, so the remaining cases still run.
    try {
      Script::Parse(c.text, "s.txt");
      ADD_FAILURE() << "accepted";
    } catch (const Script::Error& e) {
      EXPECT_EQ(e.Line(), c.line);
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      // Searching backwards from position 0 can match only at the start, so this demands the name
      // and line prefix even where the table leaves it out.
      EXPECT_EQ(std::string(e.what()).rfind("s.txt:" + std::to_string(c.line) + ": ", 0), 0u) << e.what();
    }
  }
}

TEST(ScriptTest, TapsMustFallInsideAKnownScreen) {
  const PixelSize screen{100, 200};
  // The far corner: on a 100x200 screen X runs from 0 to 99 and Y from 0 to 199, so X = 100 below
  // is the first value outside. Without a screen size there is no upper bound to test against, and
  // "tap 540 1170" passes above.
  EXPECT_NO_THROW(Script::Parse("tap 99 199", "s", screen));
  try {
    Script::Parse("tap 50 50\ntap 100 10", "s", screen);
    ADD_FAILURE() << "accepted";
  } catch (const Script::Error& e) {
    EXPECT_STREQ(e.what(), "s:2: tap: 100 10 is outside the 100x200 screen");
  }
}

TEST(ScriptTest, AnUnreadableFileIsAnError) {
  EXPECT_THROW(Script::Load("/nonexistent/script.txt"), Script::Error);
  // A folder exists, and on some systems it can even be opened like a file, so Load has to notice
  // that reading fails too.
  EXPECT_THROW(Script::Load(std::filesystem::temp_directory_path()), Script::Error);
}

}  // namespace
}  // namespace Platform::Headless
