/*
 * Builds the objects behind adverts and consent and joins them by plain pointers: the consent form
 * answers the consent service, the advert provider gets the advertising service, and the displayer
 * gets the provider and the backdrop. Command-line options override the maker settings for how
 * adverts load and whether consent is asked. The options are expected to have passed
 * CheckAdvertOptions before BuildAdverts reads them, and BuildAdverts throws on a value it can't
 * parse. The small Add helpers each make a child object with its rectangle and return the
 * component that the caller goes on to set up.
 */
#include "Scenes/AdvertsScene.h"

#include <cctype>
#include <stdexcept>

#include "Platform/Services/AdvertisingService.h"
#include "Platform/Services/ConsentService.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/Canvas.h"
#include "Platform/Widgets/Image.h"
#include "Platform/Widgets/Label.h"
#include "Platform/Widgets/UiRect.h"
#include "Scripts/Engine/Ad/AdProvider.h"
#include "Scripts/Engine/Ad/InterstitialAdDisplayer.h"
#include "Scripts/Engine/Ad/InterstitialBackground.h"
#include "Scripts/Engine/Colors/Palette.h"
#include "Scripts/Engine/MakerSettings.h"
#include "Scripts/Engine/UserConsent/ConsentDialog.h"
#include "Scripts/Engine/UserConsent/UserConsent.h"
#include "Scripts/Extensions/ColorExtensions.h"
#include "Scripts/Game/Level/LevelPackMethods.h"
#include "Scripts/Game/Level/LevelTimer.h"

namespace Scenes {

using Platform::Color;
using Platform::Object;
using Platform::Vec2;
namespace Widgets = Platform::Widgets;
namespace Palette = Engine::Colors::Palette;

namespace {

constexpr Vec2 kReference{1080, 1920};
constexpr int kBackdropSortOrder = 20000;  // over every dialog, under the advert itself
constexpr int kConsentSortOrder = 19000;

// Takes the first value of a given option, so an option that is present must have at least one
// value. The fallback counts just when the option is absent.
std::string OptionOr(const Platform::AppOptions& options, const char* name, const std::string& fallback) {
  return options.Has(name) ? options.Values(name).front() : fallback;
}

// A rectangle that spans its parent is given by anchors that lie apart and a zero sizeDelta, hence
// the defaults. One with both anchors at a single point needs its whole size in sizeDelta.
Widgets::UiRect& AddRect(Object& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax,
                         Vec2 sizeDelta = {0, 0}, Vec2 position = {0, 0}) {
  auto& rect = parent.CreateChild(name).AddComponent<Widgets::UiRect>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.sizeDelta = sizeDelta;
  rect.anchoredPosition = position;
  return rect;
}

Widgets::Label& AddText(Object& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax,
                        const std::string& text, float size, Color color, bool bold = false) {
  Object& o = AddRect(parent, name, anchorMin, anchorMax).GetObject();
  auto& label = o.AddComponent<Widgets::Label>(text, size, color);
  label.bold = bold;
  return label;
}

Widgets::Canvas& AddCanvas(Object& o, int sortOrder) {
  o.AddComponent<Widgets::UiRect>();
  auto& canvas = o.AddComponent<Widgets::Canvas>();
  canvas.referenceResolution = kReference;
  canvas.sortOrder = sortOrder;
  // Keeps the canvas at least 1080 units wide and high, whichever way the phone is turned. The
  // 900-unit cards have fixed sizes and rely on this.
  canvas.matchShorterSide = true;
  return canvas;
}

// A small count in words, as a sentence reads it.
std::string CountInWords(int n) {
  static const char* const kWords[] = {"no",   "one", "two",   "three", "four",
                                       "five", "six", "seven", "eight", "nine"};
  // The bounds test guards the table: 6 gives "six", while 12 and -1 fall outside it and come out
  // in digits.
  return n >= 0 && n <= 9 ? kWords[n] : std::to_string(n);
}

// A rectangle `top` below its parent's top, centred across.
Widgets::UiRect& AddBox(Object& parent, const char* name, float top, Vec2 size) {
  auto& rect = AddRect(parent, name, {0.5f, 1}, {0.5f, 1}, size, {0, -top});
  // With the pivot on the top edge, `top` is the gap above the box. With a centred pivot, a box
  // 100 high at top 40 would reach from 10 above its parent's top to 90 below it.
  rect.pivot = {0.5f, 1};
  return rect;
}

Widgets::Label& AddBoxText(Object& parent, const char* name, float top, Vec2 size, const std::string& text,
                           float fontSize, Color color, bool bold = false) {
  auto& label =
      AddBox(parent, name, top, size).GetObject().AddComponent<Widgets::Label>(text, fontSize, color);
  label.bold = bold;
  return label;
}

// The house advert: today's six-letter Pro puzzle. In layout units of a
// canvas at least 1080 units both ways, so that it fits a turned phone.
void BuildHouseAdvert(Object& content) {
  // The boxes below are laid out by hand against this height of 760: the last starts at 620 and is
  // 80 high, so it ends at 700 and leaves 60 free. A taller pitch would need the card and the last
  // box moved with it.
  Object& card = AddRect(content, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 760}).GetObject();
  card.AddComponent<Widgets::Image>(Palette::PromptCard, Platform::Render::Shape::RoundedSquare)
      .cornerRadius = 0.06f;
  AddBoxText(card, "Brand", 40, {840, 100}, "TAVRENQUIL", 72, Palette::PromptAccent, true);
  // There may be no timer; the title then simply goes without a puzzle number.
  const Game::Level::LevelTimer* timer = Game::Level::LevelTimer::Get();
  const std::string number = timer ? " " + std::to_string(timer->GetCurrentLevel()) : "";
  AddBoxText(card, "Title", 150, {840, 80}, "TODAY'S PRO PUZZLE" + number, 56, Palette::Text, true);
  AddBoxText(card, "Pitch", 250, {780, 340}, HouseAdvertPitch(), 40, Palette::PromptSubtle);
  AddBoxText(card, "Call", 620, {840, 80}, "Play it from the daily puzzles", 40, Palette::PromptAccent);
}

void BuildConsentDialog(Platform::Scene& scene, Engine::UserConsent::ConsentDialog*& dialogOut) {
  Object& root = scene.CreateObject("ConsentDialog");
  AddCanvas(root, kConsentSortOrder);
  auto& dialog = root.AddComponent<Engine::UserConsent::ConsentDialog>();
  // Made before the body, because children are drawn in order: the shade has to lie under the card
  // and over the rest of the screen.
  Object& shade = AddRect(root, "Backdrop", {0, 0}, {1, 1}).GetObject();
  shade.AddComponent<Widgets::Image>(Palette::ConsentDim);
  Object& body = AddRect(root, "Body", {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 760}).GetObject();
  body.AddComponent<Widgets::Image>(Palette::PromptCard, Platform::Render::Shape::RoundedSquare)
      .cornerRadius = 0.05f;
  AddBoxText(body, "Title", 40, {840, 100}, "ADVERTS", 60, Palette::Text, true);
  AddBoxText(body, "Text", 160, {780, 320},
             "Tavrenquil is free. Now and then, between games, it shows an advert. "
             "May it show adverts? You can change this later in the settings.",
             40, Palette::PromptSubtle);
  const auto button = [&body](const char* name, float x, const char* text, Color color) -> Widgets::Button& {
    // The buttons hang from the middle of the body's bottom edge. With centred pivots, a width of
    // 380 at x -205 and 205 covers -395 to -15 and 15 to 395, which leaves 30 between them and
    // keeps both inside the body's 450 on each side.
    Object& o = AddRect(body, name, {0.5f, 0}, {0.5f, 0}, {380, 150}, {x, 125}).GetObject();
    o.AddComponent<Widgets::Image>(color, Platform::Render::Shape::RoundedSquare);
    auto& tap = o.AddComponent<Widgets::Button>();
    AddText(o, "Caption", {0, 0}, {1, 1}, text, 44, Palette::Text, true);
    return tap;
  };
  // The captured name is a reference to the component itself, not to a local, so the handler stays
  // valid after this function returns, for as long as the component lives.
  button("AllowAds", -205, "ALLOW", Palette::PromptAccent).onClick = [&dialog] { dialog.OnAllowClick(); };
  button("RefuseAds", 205, "NO, THANKS", Palette::PromptButton).onClick = [&dialog] {
    dialog.OnRefuseClick();
  };
  // Hidden until the consent service asks for an answer through the presenter that BuildAdverts
  // sets.
  root.SetActive(false);
  dialogOut = &dialog;
}

}  // namespace

std::string HouseAdvertPitch() {
  using Game::Level::LevelPackId;
  using Game::Level::LevelPackMethods;
  std::string letters = CountInWords(LevelPackMethods::GetLetters(LevelPackId::Daily6Pro));
  // The count opens the sentence, so "six" becomes "Six"; a count in digits is left as it is. The
  // cast to unsigned char is needed because toupper is undefined for negative char values.
  letters[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(letters[0])));
  const int tries = LevelPackMethods::GetAttempts(LevelPackId::Daily6Pro);
  // One is the single case without the plural: "one try", but "no tries" and "two tries".
  return letters + " letters, " + CountInWords(tries) + (tries == 1 ? " try" : " tries") +
         ", and each try uncovers exactly one line of pixels. Can you read the word before you run out?";
}

void RegisterAdvertOptions(Platform::AppOptions& options) {
  options.Register({"--ads", 1, {"ok|fail|off"}, "adverts load, every load fails, or none is ever loaded"});
  options.Register(
      {"--consent", 1, {"required|not-required"}, "whether the player must answer a consent form"});
}

// Judges the command line alone: an option that was not given is no fault, and the maker settings
// are left to BuildAdverts. It uses the same parsers as BuildAdverts, so a value that passes here
// is accepted there too. If both options are wrong, just the one about adverts is reported.
std::optional<std::string> CheckAdvertOptions(const Platform::AppOptions& options) {
  if (options.Has("--ads") && !Platform::Services::ParseAdBehaviour(options.Values("--ads").front()))
    return "--ads takes ok, fail or off, not \"" + options.Values("--ads").front() + "\"";
  if (options.Has("--consent") &&
      !Platform::Services::ParseConsentRequirement(options.Values("--consent").front()))
    return "--consent takes required or not-required, not \"" + options.Values("--consent").front() + "\"";
  return std::nullopt;
}

void BuildAdverts(Platform::Scene& scene) {
  const Engine::MakerSettings& maker = Engine::MakerSettings::Current();
  const Platform::AppOptions& options = Platform::AppOptions::Current();
  const auto behaviour = Platform::Services::ParseAdBehaviour(OptionOr(options, "--ads", maker.ads));
  const auto requirement =
      Platform::Services::ParseConsentRequirement(OptionOr(options, "--consent", maker.consent));
  // Both values are tested before the first object is created, so a bad setting leaves the scene
  // untouched. The messages quote the maker settings, since a command-line value should have been
  // checked by now.
  if (!behaviour)
    throw std::runtime_error("Unknown ads behaviour \"" + maker.ads + "\" in the maker settings");
  if (!requirement)
    throw std::runtime_error("Unknown consent \"" + maker.consent + "\" in the maker settings");

  auto& ads = scene.CreateObject("AdvertisingService").AddComponent<Platform::Services::AdvertisingService>();
  ads.behaviour = *behaviour;
  ads.loadLatency = 1.0;
  ads.closeButtonDelay = 3.0;
  // Handed over as a function, so the puzzle's number is read from the timer when the advert is
  // built and not while the scene is being set up.
  ads.contentBuilder = BuildHouseAdvert;

  Engine::UserConsent::ConsentDialog* dialog = nullptr;
  BuildConsentDialog(scene, dialog);
  auto& consent = scene.CreateObject("ConsentService").AddComponent<Platform::Services::ConsentService>();
  consent.requirement = *requirement;
  // Captures the pointer by value, because the local variable ends with this function while the
  // presenter stays with the service. The answer callback is moved on to the dialog, which then
  // has to call it.
  consent.formPresenter = [dialog](std::function<void(bool)> answer) { dialog->Show(std::move(answer)); };
  scene.CreateObject("UserConsent").AddComponent<Engine::UserConsent::UserConsent>().consentService =
      &consent;

  auto& provider = scene.CreateObject("AdProvider").AddComponent<Engine::Ad::AdProvider>();
  provider.advertisingService = &ads;
  provider.interstitialUnitId = maker.adUnitId;
  provider.testDeviceId = maker.testDeviceId;

  Object& backdropObject = scene.CreateObject("InterstitialBackground");
  AddCanvas(backdropObject, kBackdropSortOrder);
  auto& backdropImage = AddRect(backdropObject, "Image", {0, 0}, {1, 1})
                            .GetObject()
                            .AddComponent<Widgets::Image>(Palette::Clear);
  auto& backdrop = backdropObject.AddComponent<Engine::Ad::InterstitialBackground>();
  backdrop.image = &backdropImage;
  // The same colour with its alpha at 0, so that a fade between the two changes the opacity and
  // not the hue.
  backdrop.colorInvisible = Extensions::ColorExtensions::CopyWithAlpha(Palette::AdvertBackdrop, 0);
  backdrop.colorVisible = Palette::AdvertBackdrop;
  backdrop.duration = 0.3f;
  // Inactive from the start, as its canvas is sorted over every dialog and its image covers the
  // whole screen.
  backdropObject.SetActive(false);

  auto& displayer =
      scene.CreateObject("InterstitialAdDisplayer").AddComponent<Engine::Ad::InterstitialAdDisplayer>();
  displayer.AdProvider = &provider;
  displayer.InterstitialBackground = &backdrop;
  displayer.requiredSecondsBetweenAds = 120;
  displayer.requiredLevelsBetweenAds = 3;
}

}  // namespace Scenes
