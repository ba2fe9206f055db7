/*
 * Runs the game with a chosen consent requirement and checks both ways to the consent form: from
 * the settings dialog by tapping, and at startup by keyboard. What separates the two tests is the
 * stored answer: one saves it before the run so that the menu is reached, the other leaves it out
 * so that the form shows by itself. Both finish by refusing and reading the answer back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Ad/AdvertsRun.h"
#include "Platform/Io/Settings.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/UiRect.h"
#include "Scripts/Engine/Ui/KeyboardFocus.h"
#include "Scripts/MainMenu/Dialogs/SettingsDialog.h"
#include "Scripts/MainMenu/MainMenuController.h"

namespace MainMenu::Dialogs {
namespace {

using TestSupport::AdvertsRun;

// Gives the point to tap, half the size in from the rectangle's origin: x 100 with width 300 gives
// 250. The object must carry a UiRect, as the pointer is used unchecked.
Platform::Vec2 CentreOf(const Platform::Object& object) {
  const Platform::Rect r = object.GetComponent<Platform::Widgets::UiRect>()->GetWorldRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

TEST(PrivacySettingsTest, TheRowAppearsOnlyWhereConsentIsRequiredAndReopensTheForm) {
  struct Case {
    const char* consent;
    bool row;
  };
  for (const Case& c : {Case{"required", true}, Case{"not-required", false}}) {
    SCOPED_TRACE(c.consent);
    // Declared before the run, so it is destroyed after it and outlives the running game.
    TestSupport::ScopedDataFolder folder;
    Platform::Io::Settings::SetString(Platform::Services::ConsentService::kStorageKey, "allowed");
    Platform::Io::Settings::Save();
    AdvertsRun run({"--consent", c.consent});
    // The controller is tested for null first because the condition is polled before the menu
    // exists.
    ASSERT_TRUE(
        run.RunUntil([] { return MainMenuController::Get() && MainMenuController::Get()->IsShown(); }));
    run.Frames(30);
    EXPECT_EQ(run.Consent().showPrivacyButton, c.row);
    SettingsDialog& settings = *MainMenuController::Get()->settingsDialog;
    settings.Show(true);
    run.Frames(30);
    EXPECT_EQ(settings.adSettingsPanel->ActiveInHierarchy(), c.row);
    EXPECT_EQ(settings.dialog->sizeDelta.y,
              c.row ? settings.heightWithAdsSettings : settings.heightWithoutAdsSettings);
    // Without the row there is no button to tap, so the rest applies to the required case alone.
    if (!c.row) continue;

    // The form comes back over the settings, and a new answer is kept.
    run.Tap(CentreOf(*settings.adSettingsPanel->FindChild("PrivacySettings")));
    // Fatal on failure, since the next tap looks for a button inside this form.
    ASSERT_TRUE(run.ConsentDialog().IsShown());
    run.Frames(10);
    run.Tap(CentreOf(*run.ConsentDialog().GetObject().FindChild("RefuseAds")));
    EXPECT_FALSE(run.ConsentDialog().IsShown());
    EXPECT_EQ(Platform::Services::ConsentService::StoredAnswer(), false);
    // Adverts stay allowed for the rest of this run.
    EXPECT_TRUE(run.Consent().canRequestAds);
  }
}

}  // namespace
}  // namespace MainMenu::Dialogs

namespace MainMenu::Dialogs {
namespace {

TEST(PrivacySettingsTest, TheConsentFormIsAnsweredWithTheKeyboard) {
  TestSupport::ScopedDataFolder folder;
  AdvertsRun run({"--consent", "required"});
  ASSERT_TRUE(run.RunUntil([&] { return run.ConsentDialog().IsShown(); }, 600));
  run.Frames(30);
  // Press and release go into separate frames, so the game sees the key held for one step.
  // BeginFrame comes before the key is fed, opening a new input frame for it.
  const auto press = [&run](Platform::Key key) {
    Platform::Input& input = run.Runtime().GetInput();
    input.BeginFrame();
    input.FeedKeyDown(key);
    run.Runtime().Step(1.0 / 60, run.Now() + 1.0 / 60);
    input.BeginFrame();
    input.FeedKeyUp(key);
    run.Runtime().Step(1.0 / 60, run.Now() + 1.0 / 60);
  };
  // The first Tab lands on AllowAds and the second moves to RefuseAds; Return then activates
  // whichever button has the focus.
  press(Platform::Key::Tab);
  const auto* focus = Platform::Object::FindComponent<Engine::Ui::KeyboardFocus>("OverlayKeyboardFocus");
  ASSERT_NE(focus, nullptr);
  ASSERT_TRUE(focus->Focused().has_value());
  EXPECT_EQ(focus->Focused()->button->GetObject().GetName(), "AllowAds");
  press(Platform::Key::Tab);
  EXPECT_EQ(focus->Focused()->button->GetObject().GetName(), "RefuseAds");
  press(Platform::Key::Return);
  EXPECT_FALSE(run.ConsentDialog().IsShown());
  EXPECT_EQ(Platform::Services::ConsentService::StoredAnswer(), false);
}

}  // namespace
}  // namespace MainMenu::Dialogs
