/*
 * Checks that typed letters are readable on the background and that the chosen colour scheme
 * reaches the right Colors components. The contrast helpers work on the palette alone, while the
 * other tests build scenes in a runtime fixture. The choice is static and outlives a fixture, so a
 * test that changes it sets the default again at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Platform/CoreTestSupport.h"
#include "Scripts/Engine/Colors/Colors.h"

using namespace Platform;
using Engine::Colors::Colors;
using Engine::Colors::ColorScheme;
namespace Palette = Engine::Colors::Palette;
using TestSupport::RuntimeFixture;

namespace {

// Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted by how
// bright it looks. Black gives 0 and white gives 1.
double Luminance(Color c) {
  const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// The order of the colours does not matter. The ratio runs from 1 for equal colours to 21 for
// white on black, 1.05 / 0.05; the added 0.05 also keeps the divisor above zero.
double Contrast(Color a, Color b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

// The answer colours of a checked row are measured by tools/check_colors.py
// (contrast on the checked cell, CIEDE2000 apart, also for colour-blind
// eyes), which CI runs. A typed letter is read on the plain screen.
TEST(Colors, TypedLettersStandOutFromTheScreen) {
  for (const ColorScheme& s : {Palette::Default, Palette::HighContrast}) {
    EXPECT_GE(Contrast(s.pixelStatus.normal, Palette::Background), 7.0);
  }
}

TEST(Colors, CurrentIsTheChosenScheme) {
  RuntimeFixture f;
  Colors& colors = f.scene->CreateObject("Colors").AddComponent<Colors>();
  EXPECT_EQ(Colors::Get(), &colors);
  EXPECT_EQ(colors.Current.statistics.bar, colors.Default.statistics.bar);
  Colors::Choose(Colors::Scheme::HighContrast);
  EXPECT_EQ(colors.Current.pixelStatus.solved, colors.HighContrast.pixelStatus.solved);
  // A component made after the choice must start with the chosen scheme, not with the default.
  Colors& later = f.scene->CreateObject("More colours").AddComponent<Colors>();
  EXPECT_EQ(later.Current.checkedColor, Palette::HighContrast.checkedColor);
  Colors::Choose(Colors::Scheme::Default);
  EXPECT_EQ(colors.Current.pixelStatus.solved, colors.Default.pixelStatus.solved);
  EXPECT_EQ(Colors::Chosen(), Colors::Scheme::Default);
}

TEST(Colors, AReaderFindsItsOwnScenesFirst) {
  RuntimeFixture f;
  Colors& first = f.scene->CreateObject("Colors").AddComponent<Colors>();
  // Next has a Colors of its own and Bare has none, which gives one reader for each way of looking
  // it up.
  f.runtime.RegisterScene("Next", [](Scene& s) {
    s.CreateObject("Colors").AddComponent<Colors>();
    s.CreateObject("Reader");
  });
  f.runtime.RegisterScene("Bare", [](Scene& s) { s.CreateObject("Reader"); });
  Scene& next = f.runtime.LoadSceneNow("Next");
  Scene& bare = f.runtime.LoadSceneNow("Bare");
  EXPECT_EQ(Colors::Get(*next.Find("Reader")), next.Find("Colors")->GetComponent<Colors>());
  EXPECT_EQ(Colors::Get(), &first);
  EXPECT_EQ(Colors::Get(*bare.Find("Reader")), &first) << "a scene without its own takes the first";
}

TEST(Colors, AChoiceReachesTheSchemeOfEverySceneLoadedDuringASwitch) {
  RuntimeFixture f;
  f.runtime.RegisterScene("Leaving", [](Scene& s) { s.CreateObject("Colors").AddComponent<Colors>(); });
  f.runtime.RegisterScene("Coming", [](Scene& s) { s.CreateObject("Colors").AddComponent<Colors>(); });
  Scene& leaving = f.runtime.LoadSceneNow("Leaving");
  Scene& coming = f.runtime.LoadSceneNow("Coming");
  Colors& asker = *Colors::Get(coming.GetRoot(0));
  // Without this the test would prove little: the choice has to reach a component other than the
  // first one found.
  ASSERT_NE(&asker, Colors::Get()) << "the first found is the other scene's";
  Colors::Choose(Colors::Scheme::HighContrast);
  EXPECT_EQ(asker.Current.checkedColor, Palette::HighContrast.checkedColor);
  EXPECT_EQ(Colors::Get(leaving.GetRoot(0))->Current.checkedColor, Palette::HighContrast.checkedColor);
  Colors::Choose(Colors::Scheme::Default);
  EXPECT_EQ(asker.Current.checkedColor, Palette::Default.checkedColor);
}
