/*
 * Runs the rating dialog once for each of its three answers and checks the stored choice, the
 * opened page and the release of the game. Each case has its own data folder and run, waits until
 * the dialog shows itself, and then calls the click method twice.
 */
#include "Scripts/MainMenu/Dialogs/AskForRateDialog.h"

#include <gtest/gtest.h>

#include "Engine/Ad/AdvertsRun.h"
#include "Platform/Io/Settings.h"
#include "Platform/Sdl/System.h"
#include "Scripts/Engine/MakerSettings.h"
#include "Scripts/MainMenu/MainMenuController.h"

namespace MainMenu::Dialogs {
namespace {

using TestSupport::AdvertsRun;

TEST(AskForRateDialogTest, EachAnswerIsStoredAndYesOpensTheStorePage) {
  struct Case {
    const char* name;
    void (AskForRateDialog::*click)();
    int askAgain;
  };
  const Case cases[] = {
      {"yes", &AskForRateDialog::OnYesClick, 0},
      {"again", &AskForRateDialog::OnAskAgainClick, 1},
      {"no", &AskForRateDialog::OnNoClick, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSupport::ScopedDataFolder folder;
    AdvertsRun::Seed(folder, 4, 0);
    AdvertsRun run({});
    AskForRateDialog* dialog = nullptr;
    // The dialog is searched again on each check, as it may not exist in the first frames; 300
    // frames without it end the test.
    ASSERT_TRUE(run.RunUntil(
        [&] {
          dialog = Platform::Object::FindComponent<AskForRateDialog>("AskForRateDialog");
          return dialog && dialog->visible;
        },
        300));
    EXPECT_TRUE(run.Engine().GamePlayBlocked);
    // Leaves a known last address, so that for "again" and "no" an unchanged value proves that no
    // page was opened.
    Platform::Sdl::System::OpenUrl("https://example.org/before");
    (dialog->*c.click)();
    (dialog->*c.click)();  // a second tap while it slides out
    ASSERT_TRUE(run.RunUntil([&] { return !dialog->visible; }, 120));
    EXPECT_FALSE(run.Engine().GamePlayBlocked);
    // The fallback -1 is none of the answers, so a choice that was never stored cannot pass for a
    // 0.
    EXPECT_EQ(Platform::Io::Settings::GetInt("rate_ask_again", -1), c.askAgain);
    // A desktop cannot open the store's own address: its web page stands in.
    EXPECT_EQ(Platform::Sdl::System::LastOpenedUrl(), std::string(c.name) == "yes"
                                                          ? Engine::MakerSettings::Current().StoreWebUrl()
                                                          : "https://example.org/before");
  }
}

}  // namespace
}  // namespace MainMenu::Dialogs
