/*
 * Checks small main menu pieces in isolation: how the logo moves, fades and scales, how links in
 * the about text become opened addresses and reported events, and how a canvas chooses between
 * matching width and height. The logo and link tests build a fixture holding a 1000 by 2000
 * canvas, then drive it by running frames or tapping and read the resulting state. Escaping and
 * aspect matching are plain static calls and need no fixture. Maker settings and the last opened
 * address live outside the fixtures, so the link test sets the former up front and resets them at
 * its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Sdl/System.h"
#include "Platform/Widgets/Label.h"
#include "Platform/Widgets/UiRect.h"
#include "Platform/Widgets/UiTestSupport.h"
#include "Scripts/Engine/MakerSettings.h"
#include "Scripts/Engine/Ui/CanvasAspectMatch.h"
#include "Scripts/MainMenu/Logo.h"
#include "Scripts/MainMenu/Modes/AboutPanelPointerClickHandler.h"

using namespace Platform;
using MainMenu::Logo;
using MainMenu::Modes::AboutPanelPointerClickHandler;
using TestSupport::UiFixture;

namespace {

// Compares with a tolerance of 1e-4, since positions reached through float interpolation may miss
// their target by a rounding error; the label tells which stage failed.
void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
}

// Anchor and pivot both sit at the top centre of the column, so anchoredPosition.y is the distance
// of the logo's top edge from the parent's top, negative going down. kPlace therefore rests 120
// units below the top.
struct LogoFixture : UiFixture {
  Widgets::UiRect* logoRect = nullptr;
  Widgets::Label* text = nullptr;
  Logo* logo = nullptr;
  static constexpr Vec2 kPlace{0, -120};
  static constexpr Color kColor{0.9f, 0.8f, 0.7f, 1};

  LogoFixture() : UiFixture(1000, 2000) {
    Widgets::UiRect& column = AddFull(*canvasObject, "Column");
    logoRect = &AddRect(column.GetObject(), "Logo", {0.5f, 1}, {0.5f, 1}, {800, 200}, kPlace, {0.5f, 1});
    text = &logoRect->GetObject().AddComponent<Widgets::Label>("TAVRENQUIL", 120, kColor);
    logo = &logoRect->GetObject().AddComponent<Logo>();
    logo->slideYBy = 0.25f;
    Frames(1);
  }
  // Turns seconds into frames at 60 per second. Adding 0.5 before the cast rounds to the nearest
  // frame, so a product such as 0.7 * 60 landing just under 42 still gives 42.
  float Seconds(double s) {
    Frames(static_cast<int>(s * 60 + 0.5));
    return 0;
  }
  Vec3 Scale() const { return logoRect->GetObject().transform.localScale; }
};

}  // namespace

// Waits add up: the checks fall at about 0.7 s, 1.2 s and 1.9 s after the start, one inside the
// fade, one inside the rise and one past the end.
TEST(Logo, TheStartupAnimationFadesInAtTheCentreThenRisesToItsPlace) {
  LogoFixture f;
  f.logo->StartupAnimation();
  ExpectNear(f.logoRect->anchoredPosition, {0, -(1000 - 100)}, "centred: half the parent less half the logo");
  EXPECT_EQ(f.text->GetColor().a, 0);
  f.Seconds(0.7);
  EXPECT_GT(f.text->GetColor().a, 0);
  EXPECT_LT(f.text->GetColor().a, 1);
  EXPECT_FLOAT_EQ(f.logoRect->anchoredPosition.y, -900) << "waits at the centre until 0.8 s";
  f.Seconds(0.5);
  EXPECT_GT(f.logoRect->anchoredPosition.y, -900) << "rising";
  EXPECT_LT(f.logoRect->anchoredPosition.y, LogoFixture::kPlace.y);
  f.Seconds(0.7);
  ExpectNear(f.logoRect->anchoredPosition, LogoFixture::kPlace, "in place after 1.8 s");
  EXPECT_EQ(f.text->GetColor(), LogoFixture::kColor);
}

// The stages build on one another, so their order matters: the slide checks expect the logo to
// have been grown back to full size first.
TEST(Logo, ShrinksForThePuzzleListsGrowsBackAndSlidesAtTheTop) {
  LogoFixture f;
  f.logo->Shrink();
  f.Seconds(0.6);
  ExpectNear(f.logoRect->anchoredPosition, Logo::ShrinkedPosition, "shrunk");
  EXPECT_EQ(f.Scale(), Logo::ShrinkedScale);
  f.logo->Grow();
  // Stops the growth partway so that two opposite tweens overlap; the following 0.6 s is long
  // enough for a surviving growth tween to spoil the final scale.
  f.Seconds(0.2);
  f.logo->Shrink();  // taken back before the growth ended
  f.Seconds(0.6);
  EXPECT_EQ(f.Scale(), Logo::ShrinkedScale) << "the later tween wins";
  f.logo->Grow();
  f.Seconds(0.6);
  ExpectNear(f.logoRect->anchoredPosition, LogoFixture::kPlace, "grown");
  EXPECT_EQ(f.Scale(), (Vec3{1, 1, 1}));

  // Slides move the anchor and not anchoredPosition: with slideYBy at 0.25 the anchor goes from 1
  // to 1.25. SlideFromTop then jumps to 1.25 + 0.25 = 1.5 and comes down to 1.25.
  f.logo->SlideToTop();
  f.Seconds(0.6);
  ExpectNear(f.logoRect->anchorMin, {0.5f, 1.25f}, "above the screen");
  f.logo->SlideFromTop(true);
  ExpectNear(f.logoRect->anchorMin, {0.5f, 1.5f}, "starts one slide higher still");
  ExpectNear(f.logoRect->anchoredPosition, Logo::ShrinkedPosition, "already small");
  EXPECT_EQ(f.Scale(), Logo::ShrinkedScale);
  f.Seconds(0.6);
  ExpectNear(f.logoRect->anchorMin, {0.5f, 1.25f}, "slid down by one slide");
}

TEST(AboutLinks, EscapeTextForAddresses) {
  // A space becomes a plus while a real plus becomes %2b, so the two stay distinct. Hex digits are
  // lower case, and text outside ASCII is escaped byte by byte in UTF-8, which turns one accented
  // letter into two escapes.
  const std::pair<std::string, std::string> cases[] = {
      {"hello@tavrenquil.example", "hello%40tavrenquil.example"},
      {"a b+c", "a+b%2bc"},
      {"@&;:<>=?\"'/\\!#%+$,{}|^[]`",
       "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
      {"~-_.*()AZaz09", "~-_.*()AZaz09"},
      {"\x01\x1f\x7f", "%01%1f%7f"},
      {"\xc3\xa9", "%c3%a9"},
      {"", ""},
  };
  for (const auto& [text, escaped] : cases)
    EXPECT_EQ(AboutPanelPointerClickHandler::EscapeUrl(text), escaped) << text;

  EXPECT_EQ(AboutPanelPointerClickHandler::EmailUrl("me@x.org", "Tavrenquil"),
            "mailto:me%40x.org?subject=Tavrenquil");
  // Unlike EscapeUrl alone, a mail subject needs %20 for a space, because mail programs may show a
  // plus literally.
  EXPECT_EQ(AboutPanelPointerClickHandler::EmailUrl("me@x.org", "Two words+more"),
            "mailto:me%40x.org?subject=Two%20words%2bmore");
}

namespace {

struct AboutTextFixture : UiFixture {
  AboutPanelPointerClickHandler* handler = nullptr;
  std::vector<std::string> events;

  explicit AboutTextFixture(const std::string& markup) : UiFixture(1000, 2000) {
    Widgets::UiRect& rect = AddFull(*canvasObject, "AboutText");
    auto& label = rect.GetObject().AddComponent<Widgets::Label>(markup, 80);
    label.raycastTarget = true;
    handler = &rect.GetObject().AddComponent<AboutPanelPointerClickHandler>();
    // The callback captures this, so the fixture has to stay where it was built for as long as the
    // handler can report.
    handler->reportEvent = [this](const std::string& name) { events.push_back(name); };
    Frames(2);
  }
};

}  // namespace

TEST(AboutLinks, EachLinkOpensItsAddressAndReportsOnce) {
  Engine::MakerSettings maker;
  maker.publisherName = "Maker Two";
  maker.storeWebHost = "https://store.example";
  maker.privacyHost = "https://maker.example";
  maker.contactEmail = "help@maker.example";
  Engine::MakerSettings::Set(maker);

  struct Case {
    const char* link;
    const char* opened;
    const char* event;
  };
  const Case cases[] = {
      // No store opens its own scheme here: the same page on the web does.
      {"games", "https://store.example/store/search?q=pub:Maker%20Two", "about_games"},
      {"policy", "https://maker.example/mobile_privacy_policy/tavrenquil", "about_policy"},
      {"email", "mailto:help%40maker.example?subject=Tavrenquil", "about_email"},
  };
  // A new fixture per case starts with an empty event list, so comparing the whole vector also
  // catches a duplicate report.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    AboutTextFixture f(std::string("<link=\"") + c.link + "\">the link</link>");
    f.Tap({500, 1000});
    EXPECT_EQ(Sdl::System::LastOpenedUrl(), c.opened);
    EXPECT_EQ(f.events, std::vector<std::string>{c.event});
  }

  AboutTextFixture f("<link=\"policy\">the link</link>");
  Sdl::System::OpenUrl("https://before.example");
  f.Tap({20, 1980});  // on the text's rectangle, away from its words
  f.Tap({500, 1000});
  // Bypasses the tap to show that an unrecognised link name adds no event either.
  f.handler->OpenLink("unknown");
  EXPECT_EQ(f.events, std::vector<std::string>{"about_policy"})
      << "one event per tap on a link, none elsewhere";
  // Reached even after a failed check, as EXPECT macros don't leave the test.
  Engine::MakerSettings::Reset();
}

TEST(CanvasAspectMatch, KeepsTheReferenceWidthOnNarrowScreensAndItsHeightOnWideOnes) {
  struct Case {
    float width, height, match;
  };
  // The reference ratio is 1080 / 1920 = 0.5625. A narrower screen, such as 720 / 1600 = 0.45,
  // gives 0 (width); a wider one, or an exact tie, gives 1 (height).
  const Case cases[] = {{1080, 2340, 0}, {1080, 1920, 1}, {1600, 900, 1}, {1536, 2048, 1}, {720, 1600, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(Engine::Ui::CanvasAspectMatch::MatchFor(c.width, c.height, 1080, 1920), c.match)
        << c.width << "x" << c.height;
  }
}
