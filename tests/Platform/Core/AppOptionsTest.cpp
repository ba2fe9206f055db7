/*
 * Feeds command lines to the option parser and checks the typed engine settings, the raw values
 * and the error texts that come out. Parse returns nothing on success and a message on failure;
 * Engine, Has and Values are read after a success. A game's options are registered first and then
 * parsed beside the built-in ones. The help, the version and the renderer variable are built from
 * the program's identity and the known options.
 */
#include "Platform/Core/AppOptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Platform {
namespace {

// Covers two values, one and none, since the count decides the form: --seed=-5 is taken, but
// --start=Normal1 and --headless=yes are refused.
AppOptions WithGameOptions() {
  AppOptions options;
  options.Register({"--start", 2, {"PACK", "LEVEL"}, "open the game scene on that level"});
  options.Register({"--seed", 1, {"N"}, "a game option with one value"});
  options.Register({"--cheat", 0, {}, "a game flag"});
  return options;
}

TEST(AppOptionsTest, AcceptsGoodCommandLines) {
  struct Case {
    std::vector<std::string> args;
    std::function<void(const AppOptions&)> check;
  };
  using namespace std::chrono;
  const Case cases[] = {
      {{},
       [](const AppOptions& o) {
         EXPECT_FALSE(o.Engine().headless);
         EXPECT_EQ(o.Engine().screen, (PixelSize{1080, 2340}));
         EXPECT_FALSE(o.Engine().safeArea);
         EXPECT_FALSE(o.Has("--start"));
         // An option that was not given yields an empty list, as a given flag does, so only Has
         // tells the two apart.
         EXPECT_TRUE(o.Values("--start").empty());
       }},
      {{"--headless", "--screen", "200x400", "--safe-area", "10,20,180,300"},
       [](const AppOptions& o) {
         EXPECT_TRUE(o.Engine().headless);
         EXPECT_EQ(o.Engine().screen, (PixelSize{200, 400}));
         // 20 from the top of a 400 high screen, 300 high: 80 from the bottom.
         EXPECT_EQ(o.Engine().safeArea, (Rect{10, 80, 180, 300}));
       }},
      {{"--headless", "--safe-area", "0,0,1080,2340"},
       [](const AppOptions& o) {
         EXPECT_EQ(o.Engine().safeArea, (Rect{0, 0, 1080, 2340}));
       }},
      {{"--window", "400X800", "--fullscreen", "--dpi", "326.5", "--fps", "30", "--frames", "0"},
       [](const AppOptions& o) {
         EXPECT_EQ(o.Engine().window, (PixelSize{400, 800}));
         EXPECT_TRUE(o.Engine().fullscreen);
         EXPECT_FLOAT_EQ(*o.Engine().dpi, 326.5f);
         EXPECT_EQ(o.Engine().fps, 30);
         EXPECT_EQ(o.Engine().frames, 0);
       }},
      {{"--headless", "--now", "2024-03-10 23:59:30", "--data-dir", "/tmp/d", "--assets=/tmp", "--script",
        "s.txt"},
       [](const AppOptions& o) {
         EXPECT_EQ(o.Engine().now, sys_days{2024y / March / 10} + 23h + 59min + 30s);
         EXPECT_EQ(o.Engine().dataDir, "/tmp/d");
         // Given as --assets=/tmp, in one argument. The folder has to exist when the line is
         // parsed, or Parse refuses it.
         EXPECT_EQ(o.Engine().assets, "/tmp");
         EXPECT_EQ(o.Engine().script, "s.txt");
         // Built-in options are also kept as text, so Values answers for them as for registered
         // ones.
         EXPECT_EQ(o.Values("--data-dir"), std::vector<std::string>{"/tmp/d"});
       }},
      {{"--start", "Normal2", "17", "--seed=-5", "--cheat", "--headless"},
       [](const AppOptions& o) {
         // The two values follow as separate arguments and keep their order.
         EXPECT_EQ(o.Values("--start"), (std::vector<std::string>{"Normal2", "17"}));
         // A value may begin with a single dash. A double dash ends the values instead, which is
         // why --window followed by --fullscreen counts as a missing value.
         EXPECT_EQ(o.Values("--seed"), std::vector<std::string>{"-5"});
         EXPECT_TRUE(o.Has("--cheat"));
         EXPECT_TRUE(o.Values("--cheat").empty());
         EXPECT_TRUE(o.Engine().headless);
       }},
      {{"--help", "--version"},
       [](const AppOptions& o) {
         EXPECT_TRUE(o.Engine().help);
         EXPECT_TRUE(o.Engine().version);
       }},
      {{"--renderer", "software"}, [](const AppOptions& o) { EXPECT_EQ(o.Engine().renderer, "software"); }},
      {{}, [](const AppOptions& o) { EXPECT_FALSE(o.Engine().renderer); }},
  };
  for (const auto& c : cases) {
    AppOptions options = WithGameOptions();
    const auto fault = options.Parse(c.args);
    ASSERT_FALSE(fault) << *fault;
    c.check(options);
  }
}

TEST(AppOptionsTest, RefusesBadCommandLinesWithAClearMessage) {
  struct Case {
    std::vector<std::string> args;
    // Looked for anywhere in the message, so an entry may hold only its telling part.
    const char* message;
  };
  // Values are checked after they are taken: -5x100 and -1 reach their options and fail there as
  // malformed, while -h and start stand where an option should and are unexpected. A safe area has
  // to lie inside the screen: 100 + 2300 passes the default height of 2340, and a width of 101
  // passes 100. --window, --fullscreen and --renderer do not go with --headless, while --screen
  // and --script need it.
  const Case cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"--assets", "/nonexistent/assets"}, "--assets: the folder '/nonexistent/assets' does not exist"},
      {{"--bogus=1"}, "unknown option --bogus"},
      {{"-h"}, "unexpected argument '-h'"},
      {{"start"}, "unexpected argument 'start'"},
      {{"--headless", "--headless"}, "--headless is given more than once"},
      {{"--headless=yes"}, "--headless cannot take a value"},
      {{"--window"}, "--window WxH: missing value WxH"},
      {{"--renderer", "vulkan"}, "--renderer: expected gl, software or auto, got 'vulkan'"},
      {{"--headless", "--renderer", "gl"}, "--renderer cannot be used with --headless"},
      {{"--window", "--fullscreen"}, "--window WxH: missing value WxH"},
      {{"--window", "540"}, "--window: expected WIDTHxHEIGHT in pixels, such as 540x1170, got '540'"},
      {{"--window", "0x100"}, "--window: expected WIDTHxHEIGHT"},
      {{"--window", "540x1170x2"}, "--window: expected WIDTHxHEIGHT"},
      {{"--headless", "--screen", "-5x100"}, "--screen: expected WIDTHxHEIGHT"},
      {{"--headless", "--safe-area", "1,2,3"},
       "--safe-area: expected X,Y,WIDTH,HEIGHT in whole pixels, got '1,2,3'"},
      {{"--headless", "--safe-area", "1,2,3,0"}, "--safe-area: expected X,Y,WIDTH,HEIGHT"},
      {{"--headless", "--safe-area", "1,,3,4"}, "--safe-area: expected X,Y,WIDTH,HEIGHT"},
      {{"--headless", "--safe-area", "0,100,1080,2300"},
       "--safe-area: '0,100,1080,2300' does not fit in the 1080x2340 screen"},
      {{"--headless", "--screen", "100x100", "--safe-area", "0,0,101,100"},
       "does not fit in the 100x100 screen"},
      {{"--dpi", "0"}, "--dpi: expected a density above 0"},
      {{"--dpi", "inf"}, "--dpi: expected a density above 0"},
      {{"--fps", "0"}, "--fps: expected frames per second from 1 to 1000, got '0'"},
      {{"--fps", "60.5"}, "--fps: expected frames per second"},
      {{"--frames", "-1"}, "--frames: expected a number of frames, 0 or more, got '-1'"},
      {{"--frames", "ten"}, "--frames: expected a number of frames"},
      {{"--now", "2024-02-30 10:00:00"},
       "--now: expected a local time \"YYYY-MM-DD HH:MM:SS\", got '2024-02-30 10:00:00'"},
      {{"--now", "tomorrow"}, "--now: expected a local time"},
      {{"--data-dir", ""}, "--data-dir: the path is empty"},
      {{"--headless", "--window", "100x100"}, "--window cannot be used with --headless"},
      {{"--headless", "--fullscreen"}, "--fullscreen cannot be used with --headless"},
      {{"--script", "s.txt"}, "--script needs --headless"},
      {{"--screen", "100x100"}, "--screen needs --headless"},
      {{"--start", "Normal1"}, "--start PACK LEVEL: missing value LEVEL"},
      {{"--start", "Normal1", "--headless"}, "--start PACK LEVEL: missing value LEVEL"},
      {{"--start=Normal1"}, "--start cannot take a value with '='"},
      {{"--seed"}, "--seed N: missing value N"},
  };
  for (const auto& c : cases) {
    AppOptions options = WithGameOptions();
    const auto fault = options.Parse(c.args);
    // ASSERT and not EXPECT, because the next line reads the text inside fault, which must exist.
    ASSERT_TRUE(fault) << c.message;
    EXPECT_NE(fault->find(c.message), std::string::npos) << "got: " << *fault;
  }
}

// The first line sets a built-in flag and a registered option; the second names neither, so both
// must read as not given.
TEST(AppOptionsTest, ParsingAgainStartsFromNothing) {
  AppOptions options = WithGameOptions();
  ASSERT_FALSE(options.Parse({"--headless", "--start", "Practice", "1"}));
  ASSERT_FALSE(options.Parse({"--frames", "2"}));
  EXPECT_FALSE(options.Engine().headless);
  EXPECT_FALSE(options.Has("--start"));
}

// Mistakes in the program throw, unlike a user's, which Parse returns as text. Refused are a name
// already built in, a name without dashes, and a count of values that differs from the count of
// their names.
TEST(AppOptionsTest, RegistrationRefusesClashesAndMismatches) {
  AppOptions options;
  EXPECT_THROW(options.Register({"--headless", 0, {}, "again"}), std::logic_error);
  EXPECT_THROW(options.Register({"start", 0, {}, "no dashes"}), std::logic_error);
  EXPECT_THROW(options.Register({"--pair", 2, {"A"}, "one name for two values"}), std::logic_error);
}

TEST(AppOptionsTest, HelpListsTheGameOptionsAndTheSafeAreaOrigin) {
  const std::string help = WithGameOptions().HelpText();
  EXPECT_NE(help.find("--start PACK LEVEL"), std::string::npos);
  EXPECT_NE(help.find("open the game scene on that level"), std::string::npos);
  EXPECT_NE(help.find("top-left"), std::string::npos);
  // Engine options come before the game's. A missing --version would give npos, the largest value,
  // and fail here as well.
  EXPECT_LT(help.find("--version"), help.find("--start"));
  // What the program does, in its own words.
  EXPECT_NE(help.find("until the game quits or a signal stops it"), std::string::npos);
  EXPECT_NE(help.find("a # anywhere starts a comment"), std::string::npos);
  EXPECT_NE(help.find("either case"), std::string::npos);
  EXPECT_NE(help.find("keys NAME NAME ..."), std::string::npos);
}

TEST(AppOptionsTest, TheHelpAndTheVersionNameTheProgramHandedIn) {
  AppIdentity identity;
  identity.program = "puzzle";
  identity.version = "2.5.1";
  const AppOptions options(identity);
  EXPECT_EQ(options.VersionText(), "puzzle 2.5.1");
  // Searching backwards from index 0 can match only there, so this asks whether the text starts
  // with the usage line.
  EXPECT_EQ(options.HelpText().rfind("Usage: puzzle [options]\n", 0), 0u);
}

// Letters go to capitals, the dash becomes an underscore since a shell variable name cannot hold
// one, the digit stays, and _RENDERER is added.
TEST(AppOptionsTest, TheRendererVariableIsNamedAfterTheProgram) {
  AppIdentity identity;
  identity.program = "word-game2";
  const AppOptions options(identity);
  EXPECT_EQ(options.RendererVariable(), "WORD_GAME2_RENDERER");
  EXPECT_NE(options.HelpText().find("WORD_GAME2_RENDERER"), std::string::npos);
}

}  // namespace
}  // namespace Platform
