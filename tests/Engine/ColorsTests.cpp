/*
 * Measures how far apart the answer colours look, for normal sight and for three kinds of colour
 * blindness, and checks how a chosen scheme spreads over scenes. A colour is made linear, passed
 * through a vision matrix and turned into Oklab, where plain distance stands for visible
 * difference. Closest reduces a scheme to its worst pair, so one comparison with the threshold
 * covers them all. The scheme choice is static, so tests that change it restore the default.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>

#include "Platform/CoreTestSupport.h"
#include "Scripts/Engine/Colors/Colors.h"

using namespace Platform;
using Engine::Colors::Colors;
using Engine::Colors::ColorScheme;
using TestSupport::RuntimeFixture;

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Simulated full dichromacy (Machado, Oliveira and Fernandes, 2009), on
// linear RGB.
const std::pair<const char*, Matrix> kVisions[] = {
    {"normal vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

// Undoes the sRGB transfer curve, which is a straight line up to 0.04045 and a power above it. The
// vision matrices and Oklab both expect linear values.
double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// The colour as seen, in Oklab (a perceptual space), times 100.
std::array<double, 3> Seen(Color c, const Matrix& m) {
  const double in[3] = {Linear(c.r), Linear(c.g), Linear(c.b)};
  double rgb[3];
  // A simulated colour can leave the displayable range, so it is clamped: under protanopia pure
  // blue gives a red of -0.204868, which becomes 0.
  for (int i = 0; i < 3; ++i)
    rgb[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
  // The weights in each of these three rows add up to 1, so white gives 1, 1, 1 and comes out with
  // lightness 100 and the other two coordinates about 0.
  const double l = std::cbrt(0.4122214708 * rgb[0] + 0.5363325363 * rgb[1] + 0.0514459929 * rgb[2]);
  // Called mm because m is already the vision matrix.
  const double mm = std::cbrt(0.2119034982 * rgb[0] + 0.6806995451 * rgb[1] + 0.1073969566 * rgb[2]);
  const double s = std::cbrt(0.0883024619 * rgb[0] + 0.2817188376 * rgb[1] + 0.6299787005 * rgb[2]);
  return {100 * (0.2104542553 * l + 0.7936177850 * mm - 0.0040720468 * s),
          100 * (1.9779984951 * l - 2.4285922050 * mm + 0.4505937099 * s),
          100 * (0.0259040371 * l + 0.7827717662 * mm - 0.8086757660 * s)};
}

// Straight-line distance in the scaled Oklab space; black and white are 100 apart for normal
// vision.
double Distance(Color a, Color b, const Matrix& m) {
  const auto p = Seen(a, m), q = Seen(b, m);
  return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

// The colours a checked row is read by: the cell and the four outcomes.
std::vector<std::pair<const char*, Color>> AnswerColors(const ColorScheme& s) {
  // The colour of a typed letter is left out, since it is read on the plain screen and checked
  // separately.
  return {{"checked cell", s.checkedColor},
          {"unknown", s.pixelStatus.unknown},
          {"unmatched", s.pixelStatus.unmatched},
          {"matched", s.pixelStatus.matched},
          {"solved", s.pixelStatus.solved}};
}

// The smallest distance between any two answer colours under a vision.
double Closest(const ColorScheme& s, const Matrix& m) {
  const auto colors = AnswerColors(s);
  // Larger than any distance between two colours, so the first pair replaces it.
  double closest = 1e9;
  for (size_t i = 0; i < colors.size(); ++i) {
    // Starting after i visits each pair once, 10 for five colours, and never compares a colour
    // with itself, which would make the result 0.
    for (size_t j = i + 1; j < colors.size(); ++j) {
      const double d = Distance(colors[i].second, colors[j].second, m);
      if (d < closest) closest = d;
    }
  }
  return closest;
}

// About ten times the smallest difference one can notice side by side.
constexpr double kClearlyApart = 15;

}  // namespace

TEST(Colors, TheHighContrastAnswerColoursStayApartForColourBlindPlayers) {
  // Taken once by value and used for both the vision loop and the check of typed letters.
  const ColorScheme hc = Colors::HighContrastScheme();
  for (const auto& [vision, matrix] : kVisions) {
    SCOPED_TRACE(vision);
    EXPECT_GE(Closest(hc, matrix), kClearlyApart);
  }
  // The default scheme is held to the threshold for normal vision only. Entry 0 is the identity
  // matrix and has to stay first in the table.
  EXPECT_GE(Closest(Colors::DefaultScheme(), kVisions[0].second), kClearlyApart);
  // The typed letter stands out from the screen in both schemes.
  for (const ColorScheme& s : {Colors::DefaultScheme(), hc}) {
    // 50 is half the distance from black to white on this scale.
    EXPECT_GE(Distance(s.pixelStatus.normal, Color::Hex(0x121418), kVisions[0].second), 50);
  }
}

TEST(Colors, CurrentIsTheChosenScheme) {
  RuntimeFixture f;
  Colors& colors = f.scene->CreateObject("Colors").AddComponent<Colors>();
  EXPECT_EQ(Colors::Get(), &colors);
  EXPECT_EQ(colors.Current.statistics.bar, colors.Default.statistics.bar);
  Colors::Choose(Colors::Scheme::HighContrast);
  // The component existed before the choice, so Choose must have updated it in place.
  EXPECT_EQ(colors.Current.pixelStatus.solved, colors.HighContrast.pixelStatus.solved);
  Colors& later = f.scene->CreateObject("More colours").AddComponent<Colors>();
  EXPECT_EQ(later.Current.checkedColor, Colors::HighContrastScheme().checkedColor);
  // Switching back also has to update the existing component, and it keeps the choice from leaking
  // into later tests.
  Colors::Choose(Colors::Scheme::Default);
  EXPECT_EQ(colors.Current.pixelStatus.solved, colors.Default.pixelStatus.solved);
  EXPECT_EQ(Colors::Chosen(), Colors::Scheme::Default);
}

TEST(Colors, AReaderFindsItsOwnScenesFirst) {
  RuntimeFixture f;
  Colors& first = f.scene->CreateObject("Colors").AddComponent<Colors>();
  f.runtime.RegisterScene("Next", [](Scene& s) {
    s.CreateObject("Colors").AddComponent<Colors>();
    s.CreateObject("Reader");
  });
  f.runtime.RegisterScene("Bare", [](Scene& s) { s.CreateObject("Reader"); });
  Scene& next = f.runtime.LoadSceneNow("Next");
  Scene& bare = f.runtime.LoadSceneNow("Bare");
  EXPECT_EQ(Colors::Get(*next.Find("Reader")), next.Find("Colors")->GetComponent<Colors>());
  // A lookup without a reader still gives the first component, although newer scenes have been
  // loaded since.
  EXPECT_EQ(Colors::Get(), &first);
  EXPECT_EQ(Colors::Get(*bare.Find("Reader")), &first) << "a scene without its own takes the first";
}

TEST(Colors, AChoiceReachesTheSchemeOfEverySceneLoadedDuringASwitch) {
  RuntimeFixture f;
  f.runtime.RegisterScene("Leaving", [](Scene& s) { s.CreateObject("Colors").AddComponent<Colors>(); });
  f.runtime.RegisterScene("Coming", [](Scene& s) { s.CreateObject("Colors").AddComponent<Colors>(); });
  // Both scenes stay loaded together, as during a switch, and each holds a Colors of its own.
  Scene& leaving = f.runtime.LoadSceneNow("Leaving");
  Scene& coming = f.runtime.LoadSceneNow("Coming");
  Colors& asker = *Colors::Get(coming.GetRoot(0));
  // Makes sure the asker is not simply the first component found, which even a narrower update
  // would reach.
  ASSERT_NE(&asker, Colors::Get()) << "the first found is the other scene's";
  Colors::Choose(Colors::Scheme::HighContrast);
  EXPECT_EQ(asker.Current.checkedColor, Colors::HighContrastScheme().checkedColor);
  // The scene being left is still on screen, so its component must follow the choice too.
  EXPECT_EQ(Colors::Get(leaving.GetRoot(0))->Current.checkedColor, Colors::HighContrastScheme().checkedColor);
  Colors::Choose(Colors::Scheme::Default);
  EXPECT_EQ(asker.Current.checkedColor, Colors::DefaultScheme().checkedColor);
}
