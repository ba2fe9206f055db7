// The main menu as the player meets it: the whole game in this process, opened
// without --start, driven by taps on named buttons and by keys.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Core/AppOptions.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Runtime.h"
#include "Platform/Io/Settings.h"
#include "Platform/Sdl/Audio.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/Image.h"
#include "Platform/Widgets/Label.h"
#include "Platform/Widgets/Slider.h"
#include "Platform/Widgets/UiRect.h"
#include "Scenes/GameScenes.h"
#include "Scripts/Engine/AudioController.h"
#include "Scripts/Engine/Colors/Colors.h"
#include "Scripts/Engine/Scenes/ScenesManager.h"
#include "Scripts/Engine/Ui/KeyboardFocus.h"
#include "Scripts/Game/Board/Board.h"
#include "Scripts/Game/GameController.h"
#include "Scripts/Game/HelpPanel/HelpPanel.h"
#include "Scripts/Game/Level/LevelLoader.h"
#include "Scripts/Game/Level/LevelPackMethods.h"
#include "Scripts/Game/Results/ResultsManager.h"
#include "Scripts/Game/SceneController.h"
#include "Scripts/MainMenu/DailyPanel/DailyPanel.h"
#include "Scripts/MainMenu/Dialogs/SettingsDialog.h"
#include "Scripts/MainMenu/LevelsPanel/LevelsPanel.h"
#include "Scripts/MainMenu/Logo.h"
#include "Scripts/MainMenu/MainMenuController.h"
#include "Scripts/MainMenu/MenuIcons.h"
#include "Scripts/MainMenu/Modes/AboutPanel.h"
#include "Scripts/MainMenu/PanelSwitcher.h"
#include "tests/Support/GameRun.h"
#include "tests/Support/ScopedDataFolder.h"

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;
using Engine::Colors::Colors;
namespace Palette = Engine::Colors::Palette;
using MainMenu::MainMenuController;
using MainMenu::MenuIcons;
using Panel = MainMenu::PanelSwitcher::CurrentPanel;
using Platform::Clock;
using Platform::Key;
using Platform::Object;
using Platform::Vec2;

// Adds the time to midnight of the given day without any time-zone conversion, so a test reads the
// same on every machine.
Platform::LocalDateTime At(year_month_day date, hours h, minutes m = 0min, seconds s = 0s) {
  return sys_days{date} + h + m + s;
}

// The game in this process on its own data folder, at 60 frames a second,
// with the local clock standing where the test puts it.
class MenuRun {
 public:
  // Seconds counts with a literal 60, so the two have to change together.
  static constexpr double kFrame = 1.0 / 60.0;

  // The clock is fixed before the game is launched, so the game never starts on the real date. It
  // then stands still until a test sets it again.
  explicit MenuRun(Platform::LocalDateTime now = At(2027y / January / 10, 21h, 15min, 30s)) {
    Clock::UseFixed(now);
    ForgetScheme();
  }
  // The game is closed first, while the fixed clock still holds. ForgetScheme makes a runtime of
  // its own and therefore comes after the game's has gone.
  ~MenuRun() {
    Close();
    Clock::UseSystem();
    ForgetScheme();
  }
  // The choice lives as long as the process; a new run of the game starts
  // from the default until the stored one is restored.
  static void ForgetScheme() {
    // Has no scenes and lives just long enough for Choose to run with a runtime present.
    Platform::Runtime empty;
    Colors::Choose(Colors::Scheme::Default);
  }

  // Entries read pack,level,state,guesses and are joined by semicolons; the states used here are f
  // for won, l for lost and s for started. The temporary stream closes at the end of the
  // statement, so the text is on disk before a later Launch.
  void WriteResults(const std::string& text) { std::ofstream(data_.Path() / "results.txt") << text; }
  const std::filesystem::path& DataPath() const { return data_.Path(); }

  // Starts the game; without arguments it opens on the main menu.
  void Launch(std::vector<std::string> args = {}, Vec2 screen = {1080, 2340}) {
    // The safe area is the whole screen, so no notch shifts the layout in these tests.
    const TestSupport::HarnessScreen whole{
        static_cast<int>(screen.x), static_cast<int>(screen.y), {0, 0, screen.x, screen.y}};
    run_.Launch({.args = std::move(args), .screen = whole});
  }
  void OpenMenu(std::vector<std::string> args = {}) {
    Launch(std::move(args));
    // Throws instead of using an ASSERT, which would leave only this helper; an exception ends the
    // whole test as failed.
    if (!RunUntil(MenuShown)) throw std::runtime_error("The main menu did not open");
    Frames(40);  // its slides end
  }
  void Close() { run_.Close(); }

  // Both pointers can be null while scenes change, so they are tested first. The menu counts as
  // open only once the scenes manager has stopped blocking, which is when a test may start to tap.
  // Being static and without arguments, it can be handed to RunUntil as it is.
  static bool MenuShown() {
    const MainMenuController* menu = MainMenuController::Get();
    const auto* scenes = Engine::Scenes::ScenesManager::Get();
    return menu && menu->IsShown() && scenes && !scenes->IsBlocked();
  }
  // The counterpart for a running level, with the same wait for the end of blocking.
  static bool GameShown() {
    const Game::SceneController* scene = Game::SceneController::Get();
    const auto* scenes = Engine::Scenes::ScenesManager::Get();
    return scene && scene->IsSceneReady() && scenes && !scenes->IsBlocked();
  }

  void Frames(int n = 1) { run_.Frames(n); }
  // Rounds to the nearest frame: 0.4 s is 24 frames, and 0.15 s is 9.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  // Gives up after maxFrames, by default 600 frames or ten seconds of game time, and reports that
  // as false, so callers have to check the result.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
    return run_.RunUntil(done, maxFrames);
  }
  // A tap on the middle of the named object, which must be on screen.
  void Press(const std::string& name) {
    Object* object = Object::Find(name);
    const auto* rect = object ? object->GetComponent<Platform::Widgets::UiRect>() : nullptr;
    if (!rect || !object->ActiveInHierarchy()) throw std::invalid_argument("Nothing to press named " + name);
    const Vec2 at = rect->GetWorldRect().center();
    Step([at](Platform::Input& in) { in.FeedPointerDown(at); });
    Step([at](Platform::Input& in) { in.FeedPointerUp(at); });
  }
  // A tap on the named object at a fraction of its width from the left.
  void PressAt(const std::string& name, float fraction) {
    // Meant for sliders, where the place of the tap decides the value: 0.3 on a slider of ten
    // steps asks for step 3.
    const Platform::Rect r = Rect(name).GetWorldRect();
    const Vec2 at{r.x + r.width * fraction, r.y + r.height / 2};
    Step([at](Platform::Input& in) { in.FeedPointerDown(at); });
    Step([at](Platform::Input& in) { in.FeedPointerUp(at); });
  }
  // A key down and up again within one frame, as a quick tap in a window.
  void TapKey(Key key) {
    Step([key](Platform::Input& in) {
      in.FeedKeyDown(key);
      in.FeedKeyUp(key);
    });
  }
  // Keys going down together in one frame, held for it (Shift with Tab).
  void PressKeys(std::vector<Key> keys) {
    // Keys go down in the order given, so Shift has to stand before Tab in the list. They are
    // released together in a second frame.
    Step([keys](Platform::Input& in) {
      for (Key key : keys) in.FeedKeyDown(key);
    });
    Step([keys](Platform::Input& in) {
      for (Key key : keys) in.FeedKeyUp(key);
    });
  }
  // Feeds the key down again in each frame it is held and lets go in one more, so 40 frames of
  // holding take 41 in all.
  void PressKey(Key key, int frames = 1) {
    for (int i = 0; i < frames; ++i) Step([key](Platform::Input& in) { in.FeedKeyDown(key); });
    Step([key](Platform::Input& in) { in.FeedKeyUp(key); });
  }

  MainMenuController& Menu() { return *MainMenuController::Get(); }
  MainMenu::PanelSwitcher& Switcher() { return *Menu().panelSwitcher; }
  // Throws with the name, so a renamed object gives a readable failure rather than a null pointer
  // in the helpers that build on this one.
  static Object& Named(const std::string& name) {
    Object* o = Object::Find(name);
    if (!o) throw std::invalid_argument("No object named " + name);
    return *o;
  }
  static std::string Text(const std::string& path) {
    return Named(path).GetComponent<Platform::Widgets::Label>()->text;
  }
  // The object must carry a UiRect. The reference belongs to the scene, so it must not be used
  // after that scene has been replaced.
  static Platform::Widgets::UiRect& Rect(const std::string& name) {
    return *Named(name).GetComponent<Platform::Widgets::UiRect>();
  }
  // A pack button's icon, found below the button.
  static const Platform::Render::PixelIcon* IconOf(const std::string& button) {
    // Returns the bare pointer because tests compare icons by identity: the button has to show the
    // very object that MenuIcons hands out, not an equal picture.
    return Named(button).FindChild("Icon")->GetComponent<Platform::Widgets::Image>()->icon.get();
  }
  static std::string TextIn(const std::string& parent, const char* child) { return ChildText(parent, child); }
  static std::string ChildText(const std::string& button, const char* child) {
    return Named(button).FindChild(child)->GetComponent<Platform::Widgets::Label>()->text;
  }
  // Whether the rectangle sits where the scene put it, not slid away.
  static bool InPlace(const std::string& name) {
    // Looks only at the horizontal anchors and expects 0 and 1, so it suits objects that span
    // their parent's full width. A slide up or down goes unnoticed and needs a check of
    // anchorMin.y.
    const auto& r = Rect(name);
    return std::abs(r.anchorMin.x) < 1e-3f && std::abs(r.anchorMax.x - 1) < 1e-3f;
  }

 private:
  void Step(const std::function<void(Platform::Input&)>& feed) { run_.Step(feed); }

  // Declared before run_ and so destroyed after it: the folder exists before the game starts and
  // until it has ended.
  TestSupport::ScopedDataFolder data_;
  TestSupport::GameRun run_{kFrame};
};

// Counts the interface clicks among the sounds played since the last ClearPlayed; each comparison
// adds 0 or 1.
int UiClicks() {
  int n = 0;
  for (const auto& played : Platform::Sdl::Audio::Played()) n += played.clip == "Sounds\\ClickUi";
  return n;
}

// Steps through the entrance by time: first frame, 1.2 s, 1.6 s and 2.3 s. The checks at 1.2 s and
// 1.6 s lie on both sides of the 1.5 s after which the buttons appear.
TEST(MainMenuScene, FirstStartFadesTheTitleInAtTheCentreThenBringsTheModesButtons) {
  MenuRun run;
  run.Launch();
  // Stops at the first frame with a visible title instead of waiting for MenuShown, by which time
  // the start of the fade could be over.
  ASSERT_TRUE(run.RunUntil([] { return MainMenuController::Get() && Object::Find("Logo")->ActiveSelf(); }));
  Platform::Widgets::UiRect& logo = MenuRun::Rect("Logo");
  const auto* title = MenuRun::Named("Logo").GetComponent<Platform::Widgets::Label>();
  EXPECT_FALSE(MenuRun::Named("ModesPanel").ActiveSelf()) << "hidden before the entrance";
  EXPECT_LT(title->GetColor().a, 0.1f);
  const float centred = logo.anchoredPosition.y;
  // Heights are negative going down from the top, so the title starts more than 600 below it and
  // rises to -120.
  EXPECT_LT(centred, -600) << "at the middle of the screen";

  run.Seconds(1.2);
  EXPECT_GT(logo.anchoredPosition.y, centred) << "rising";
  EXPECT_FALSE(MenuRun::Named("ModesPanel").ActiveSelf()) << "the buttons wait 1.5 s";
  run.Seconds(0.4);
  ASSERT_TRUE(MenuRun::Named("ModesPanel").ActiveSelf());
  EXPECT_GT(MenuRun::Rect("ModesButtons").anchorMin.x, 0.5f) << "coming in from the right";
  EXPECT_LT(MenuRun::Rect("Buttons").anchorMin.y, 0) << "rising from below";
  run.Seconds(0.7);
  EXPECT_TRUE(MenuRun::InPlace("ModesButtons"));
  // InPlace cannot see this row's slide, which is vertical, so the lower anchor is checked by
  // itself.
  EXPECT_NEAR(MenuRun::Rect("Buttons").anchorMin.y, 0, 1e-4);
  EXPECT_EQ(title->GetColor().a, 1);
  EXPECT_FLOAT_EQ(logo.anchoredPosition.y, -120) << "in its place";
  EXPECT_EQ(run.Switcher().GetCurrentPanel(), Panel::Modes);
}

// Goes through every panel and back, with waits of about 0.6 s to outlast each slide. The back key
// is tried where it must do nothing (a puzzle list, the bare menu) and where it must close
// something (About, Settings).
TEST(MainMenuScene, PanelsSwitchAndTheBackKeyOnlyClosesAboutAndSettings) {
  MenuRun run;
  run.OpenMenu();
  run.Press("Play");
  run.Seconds(0.6);
  EXPECT_EQ(run.Switcher().GetCurrentPanel(), Panel::Levels);
  EXPECT_TRUE(MenuRun::InPlace("LevelsPanel"));
  EXPECT_FALSE(MenuRun::InPlace("ModesPanel"));
  // The title is small on a puzzle list and returns to full size with the modes panel.
  EXPECT_EQ(MenuRun::Named("Logo").transform.localScale, MainMenu::Logo::ShrinkedScale);
  run.PressKey(Key::Escape);
  run.Seconds(0.6);
  EXPECT_EQ(run.Switcher().GetCurrentPanel(), Panel::Levels) << "back does not leave a puzzle list";
  run.Press("LevelsBack");
  run.Seconds(0.6);
  EXPECT_TRUE(MenuRun::InPlace("ModesPanel"));
  EXPECT_EQ(MenuRun::Named("Logo").transform.localScale, (Platform::Vec3{1, 1, 1}));

  run.Press("Daily");
  run.Seconds(0.6);
  EXPECT_EQ(run.Switcher().GetCurrentPanel(), Panel::Daily);
  EXPECT_TRUE(MenuRun::InPlace("DailyPanel"));
  run.Press("DailyBack");
  run.Seconds(0.6);
  EXPECT_EQ(run.Switcher().GetCurrentPanel(), Panel::Modes);

  MainMenu::Modes::AboutPanel& about = *run.Menu().aboutPanel;
  run.Press("About");
  run.Seconds(0.6);
  EXPECT_TRUE(about.IsVisible());
  EXPECT_TRUE(MenuRun::InPlace("AboutPanel"));
  EXPECT_FALSE(MenuRun::InPlace("ModesButtons")) << "the buttons wait off screen";
  // 40 frames are 0.67 s, long enough for the key to act a second time. By then About is closed or
  // closing, and the repeat must not upset the menu.
  run.PressKey(Key::Escape, 40);  // held: acts once, then again only each half second
  run.Seconds(0.6);
  EXPECT_FALSE(about.IsVisible());
  EXPECT_TRUE(MenuRun::InPlace("ModesButtons"));

  MainMenu::Dialogs::SettingsDialog& settings = *run.Menu().settingsDialog;
  run.Press("Settings");
  run.Seconds(0.5);
  EXPECT_TRUE(settings.visible);
  EXPECT_FALSE(MenuRun::Named("PrivacyRow").ActiveSelf()) << "no consent flow wants a privacy entry";
  run.PressKey(Key::Escape);
  run.Seconds(0.6);
  EXPECT_FALSE(settings.visible);
  EXPECT_EQ(run.Switcher().GetCurrentPanel(), Panel::Modes);
  run.PressKey(Key::Escape);
  run.Frames(5);
  EXPECT_TRUE(MenuRun::MenuShown()) << "back with nothing open does nothing";
}

// Covers the way from stored results to a started level and back: counts and icons on the pack
// buttons, the next level of each pack, the lock against a second tap, and the panel shown on
// return.
TEST(MainMenuScene, LevelsPanelCountsAHandMadeResultsFileAndStartsTheNextLevel) {
  MenuRun run;
  std::string results;
  const auto add = [&results](const char* pack, int level, char state) {
    results +=
        (results.empty() ? "" : ";") + std::string(pack) + "," + std::to_string(level) + "," + state + ",3";
  };
  // Levels 3, 6, 9 and 12 are lost, so hard2 has 12 played and 8 solved.
  for (int level = 1; level <= 12; ++level) add("hard2", level, level % 3 ? 'f' : 'l');
  add("hard2", 13, 's');  // opened, never ended: not counted
  for (int level = 1; level <= 50; ++level) add("normal3", level, 'f');
  // A single loss keeps this pack at 49 solved: fully played, yet without the finished icon.
  for (int level = 1; level <= 50; ++level) add("hard3", level, level == 7 ? 'l' : 'f');
  for (int level = 1; level <= 5; ++level) add("practice", level, 'f');
  run.WriteResults(results);
  // So many ended games call for an advert before the level; this test is
  // about the panel.
  run.OpenMenu({"--ads", "off"});
  run.Press("Play");
  run.Seconds(0.6);

  struct Case {
    const char* pack;
    const char* played;
    const char* solved;
    bool finishedIcon;
    int next;
  };
  // The next level is the one after the last ended: 13 for hard2, which has been opened but not
  // ended. A pack played to its end stays on level 50, while practice starts again at 1.
  const Case cases[] = {
      {"normal1", "0 / 50", "0 / 50", false, 1},   {"hard2", "12 / 50", "8 / 50", false, 13},
      {"normal3", "50 / 50", "50 / 50", true, 50}, {"hard3", "50 / 50", "49 / 50", false, 50},
      {"practice", "5 / 5", "5 / 5", true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pack);
    EXPECT_EQ(MenuRun::ChildText(c.pack, "PlayedCount"), c.played);
    EXPECT_EQ(MenuRun::ChildText(c.pack, "SolvedCount"), c.solved);
    EXPECT_EQ(MenuRun::IconOf(c.pack),
              c.finishedIcon ? MenuIcons::Finished().get() : MenuIcons::Play().get());
    const auto id = Game::Level::LevelPackMethods::FromId(c.pack);
    EXPECT_EQ(MainMenu::LevelsPanel::LevelsPanel::NextLevel(id, *Game::Results::ResultsManager::Get()),
              c.next);
  }
  EXPECT_FALSE(MenuRun::Named("practice").FindChild("Tries")->ActiveSelf()) << "practice has no tries";
  // The loop above found "5 / 5" in this label; the text is still filled in for practice, but the
  // label is hidden.
  EXPECT_FALSE(MenuRun::Named("practice").FindChild("PlayedCount")->ActiveSelf());
  EXPECT_EQ(MenuRun::ChildText("normal1", "Tries"), "5 Tries");

  run.Press("hard2");
  run.Press("normal1");  // within half a second: swallowed
  ASSERT_TRUE(run.RunUntil(MenuRun::GameShown));
  EXPECT_EQ(Game::GameController::Get()->GetLevelPackId(), Game::Level::LevelPackId::Hard2);
  // Level 13 and pack hard2 together show that the second tap, on normal1, did not replace the
  // first.
  EXPECT_EQ(Game::GameController::Get()->GetLevelNumber(), 13);

  // Back from the game: the levels panel slides in from the left, the
  // small title comes down from above.
  Game::GameController::Get()->ExitToMainMenu();
  // Catches the returning menu at the start of its entrance, because the title's starting place
  // above the screen can only be seen before the slide ends.
  ASSERT_TRUE(run.RunUntil([] { return MainMenuController::Get() && Object::Find("Logo")->ActiveSelf(); }));
  EXPECT_EQ(MenuRun::Named("Logo").transform.localScale, MainMenu::Logo::ShrinkedScale);
  // An anchor of 1 is the top edge, so anything beyond 1.1 lies above the screen.
  EXPECT_GT(MenuRun::Rect("Logo").anchorMin.y, 1.1f) << "coming down from above";
  ASSERT_TRUE(run.RunUntil(MenuRun::MenuShown));
  EXPECT_EQ(run.Switcher().GetCurrentPanel(), Panel::Levels);
  run.Seconds(0.6);
  EXPECT_TRUE(MenuRun::InPlace("LevelsPanel"));
  // With its right anchor at 0, the panel ends where the screen begins, ready to slide in from the
  // left.
  EXPECT_LT(MenuRun::Rect("ModesPanel").anchorMax.x, 0.01f) << "the modes panel waits off screen to the left";
  run.Press("LevelsBack");
  run.Seconds(0.6);
  EXPECT_TRUE(MenuRun::InPlace("ModesPanel"));
}

// The fixed clock does not advance by itself, so the countdown still reads two seconds after any
// number of frames; the test moves the day by setting the clock anew.
TEST(MainMenuScene, DailyPanelShowsWonLostAndStartedAndFollowsTheClockPastTheHour) {
  MenuRun run(At(2027y / January / 10, 23h, 59min, 58s));  // daily level 41, two seconds before 42
  // Level 41 has a win, a loss and a started game. The daily6-pro result belongs to level 42, so
  // it must stay out of sight until the day changes.
  run.WriteResults("daily5,41,f,4;daily5-plus,41,l,5;daily6,41,s,2;daily6-pro,42,f,3");
  run.OpenMenu();
  EXPECT_EQ(MenuRun::Text("NextPuzzles"), "00:00:02");
  run.Press("Daily");
  run.Seconds(0.6);
  EXPECT_EQ(run.Menu().panelSwitcher->dailyPanel->GetDailyLevel(), 41);

  struct Case {
    const char* pack;
    const Platform::Render::PixelIcon* icon;
    const char* attempts;
  };
  // Buttons stay enabled whatever the result, so a puzzle that was won or lost can still be
  // opened.
  const auto check = [](const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.pack);
      EXPECT_EQ(MenuRun::IconOf(c.pack), c.icon);
      EXPECT_EQ(MenuRun::ChildText(c.pack, "Attempts"), c.attempts);
      EXPECT_TRUE(MenuRun::Named(c.pack).GetComponent<Platform::Widgets::Button>()->interactable);
    }
  };
  const auto* play = MenuIcons::Play().get();
  // Only a win shows its number of guesses. The started daily6 game looks just like daily6-pro,
  // which has no result for this level: play icon and no count.
  check({{"daily5", MenuIcons::Finished().get(), "4"},
         {"daily5-plus", MenuIcons::Lost().get(), ""},
         {"daily6", play, ""},
         {"daily6-pro", play, ""}});

  Clock::UseFixed(At(2027y / January / 11, 0h, 0min, 0s));  // the hour of the next level, panel open
  // A few frames for the open panel to notice the new time; nothing is pressed to refresh it.
  run.Frames(10);
  EXPECT_EQ(run.Menu().panelSwitcher->dailyPanel->GetDailyLevel(), 42);
  EXPECT_EQ(MenuRun::TextIn("DailyPanel", "NextPuzzles"), "24:00:00");
  // The results of level 41 no longer count, so daily5 and daily5-plus are back to the play icon,
  // and the win stored for level 42 now appears.
  check({{"daily5", play, ""}, {"daily5-plus", play, ""}, {"daily6-pro", MenuIcons::Finished().get(), "3"}});

  run.Press("daily5-plus");
  ASSERT_TRUE(run.RunUntil(MenuRun::GameShown));
  EXPECT_EQ(Game::GameController::Get()->GetLevelPackId(), Game::Level::LevelPackId::Daily5Plus);
  EXPECT_EQ(Game::GameController::Get()->GetLevelNumber(), 42);
  Game::GameController::Get()->ExitToMainMenu();
  ASSERT_TRUE(run.RunUntil(MenuRun::MenuShown));
  EXPECT_EQ(run.Switcher().GetCurrentPanel(), Panel::Daily) << "back on the panel of the pack's kind";
}

// Two runs, each in a block of its own, so the first game and its data folder are gone before the
// second begins.
TEST(MainMenuScene, DailyLevelsBeforeTheFirstDayWaitAndAfterTheLastStartOver) {
  {
    // Level 1 belongs to 1 December 2026, so the day before works out as 0, for which there is no
    // puzzle.
    MenuRun run(At(2026y / November / 30, 10h));  // daily level 0
    run.OpenMenu();
    run.Press("Daily");
    run.Seconds(0.6);
    EXPECT_EQ(MenuRun::Text("FirstPuzzles"), "The first puzzles arrive on 1 December 2026");
    // No countdown to a next puzzle while there was none yet.
    Object& daily = MenuRun::Named("DailyPanel");
    EXPECT_FALSE(
        daily.FindChild("Area")->FindChild("Block")->FindChild("NextPuzzlesCaption")->ActiveInHierarchy());
    EXPECT_FALSE(daily.FindChild("Area")->FindChild("Block")->FindChild("NextPuzzles")->ActiveInHierarchy());
    EXPECT_FALSE(MenuRun::Named("daily5").GetComponent<Platform::Widgets::Button>()->interactable);
    // The button is disabled but still active, so Press accepts it and the tap is really
    // delivered; the menu has a second in which to react wrongly.
    run.Press("daily5");
    run.Seconds(1);
    EXPECT_TRUE(MenuRun::MenuShown()) << "nothing starts";
    EXPECT_FALSE(Game::GameController::Get());
  }
  {
    // 1400 days after the first puzzle: level 1401 plays the first line again.
    MenuRun run(At(2030y / October / 1, 9h));
    run.OpenMenu();
    run.Press("Daily");
    run.Seconds(0.6);
    const int level = run.Menu().panelSwitcher->dailyPanel->GetDailyLevel();
    ASSERT_GT(level, 1400);
    EXPECT_EQ(MenuRun::Text("FirstPuzzles"), "");
    EXPECT_TRUE(MenuRun::Named("DailyPanel")
                    .FindChild("Area")
                    ->FindChild("Block")
                    ->FindChild("NextPuzzles")
                    ->ActiveInHierarchy());
    run.Press("daily6");
    ASSERT_TRUE(run.RunUntil(MenuRun::GameShown));
    EXPECT_EQ(Game::GameController::Get()->GetLevelNumber(), level) << "the day keeps its own number";
    // Level 1401 has to show the solution of level 1401 - 1400 = 1, while the level number itself
    // is not wrapped.
    EXPECT_EQ(Game::Board::Board::Get()->solution,
              Game::Level::LevelLoader::Load(Game::Level::LevelPackId::Daily6, level - 1400).Solution);
  }
}

// Covers the scheme's whole path: chosen in the settings, applied to objects on and off screen,
// stored, and read back by a new run.
TEST(MainMenuScene, TheColourSchemeAppliesAtOnceAndIsRestoredAtTheNextStart) {
  MenuRun run;
  // All five practice levels are won, so the pack's icon uses the finished colour, which the test
  // then follows through both schemes.
  run.WriteResults("practice,1,f,1;practice,2,f,1;practice,3,f,1;practice,4,f,1;practice,5,f,1");
  run.OpenMenu();
  run.Press("Play");
  run.Seconds(0.6);
  // Looks the icon up on each call, so it reads the colour as it is at that moment.
  const auto iconColor = [] {
    return MenuRun::Named("practice").FindChild("Icon")->GetComponent<Platform::Widgets::Image>()->GetColor();
  };
  EXPECT_EQ(iconColor(), Palette::Default.levelButton.finished);
  run.Press("LevelsBack");
  run.Seconds(0.6);
  run.Press("Settings");
  run.Seconds(0.5);
  run.Press("SchemeHighContrast");
  run.Frames(2);
  EXPECT_EQ(Colors::Chosen(), Colors::Scheme::HighContrast);
  EXPECT_EQ(iconColor(), Palette::HighContrast.levelButton.finished) << "off screen too, at once";
  EXPECT_EQ(MenuRun::Named("NextPuzzles").GetComponent<Platform::Widgets::Label>()->GetColor(),
            Palette::HighContrast.levelButton.finished);
  EXPECT_EQ(MenuRun::Named("Logo").GetComponent<Platform::Widgets::Label>()->GetColor(),
            Palette::HighContrast.boardButton.enabledBackground)
      << "the title follows the scheme like every other text";
  // The choice is stored as soon as it is made, before the dialog closes; 1 stands for high
  // contrast.
  EXPECT_EQ(Platform::Io::Settings::GetInt("color_scheme"), 1);

  run.Close();
  // The choice would otherwise survive in the process, and the check below would pass without
  // anything being restored. Going back to the default first means the stored value must do the
  // work.
  MenuRun::ForgetScheme();
  Platform::Io::Settings::Reload();
  // Starts straight in a level, which shows that the scheme is restored without the menu ever
  // opening.
  run.Launch({"--start", "normal1", "1"});
  ASSERT_TRUE(run.RunUntil(MenuRun::GameShown));
  EXPECT_EQ(Colors::Chosen(), Colors::Scheme::HighContrast);
  EXPECT_EQ(Colors::Get()->Current.pixelStatus.matched, Palette::HighContrast.pixelStatus.matched);
}

}  // namespace

namespace {

// Moves the focus with Tab and the arrows, then presses with Return, and so reaches a daily game
// without one pointer event.
TEST(MainMenuScene, KeysReachTheButtonsOnScreenAndReturnPressesThemLikeATap) {
  MenuRun run;
  run.OpenMenu();
  const auto* focus = Object::Find("KeyboardFocus")->GetComponent<Engine::Ui::KeyboardFocus>();
  // Gives an empty name when nothing is focused or when the target is not a button, so a
  // comparison fails instead of crashing.
  const auto focused = [focus] {
    const auto target = focus->Focused();
    return target && target->button ? target->button->GetObject().GetName() : std::string();
  };
  run.PressKey(Key::Tab);
  EXPECT_EQ(focused(), "Play");
  EXPECT_TRUE(Object::Find("FocusFrame")->ActiveSelf());
  // Each step starts from where the last one ended. The walk ends on Daily, which the Return below
  // relies on.
  for (const auto& [key, name] : std::vector<std::pair<Key, const char*>>{{Key::Down, "Daily"},
                                                                          {Key::Down, "About"},
                                                                          {Key::Right, "Settings"},
                                                                          {Key::Left, "About"},
                                                                          {Key::Left, "Help"},
                                                                          {Key::Up, "Daily"}}) {
    run.PressKey(key);
    EXPECT_EQ(focused(), name) << KeyName(key);
  }
  // Forgets earlier sounds, so the single click expected below belongs to the first Return and
  // shows that the second was ignored.
  Platform::Sdl::Audio::ClearPlayed();
  run.PressKey(Key::Return);
  run.PressKey(Key::Return);  // the same button lock as a second tap
  run.Seconds(0.6);
  EXPECT_EQ(run.Switcher().GetCurrentPanel(), Panel::Daily);
  EXPECT_EQ(UiClicks(), 1);
  run.PressKey(Key::Down);
  EXPECT_EQ(focused(), "daily5") << "the focus moves to what is on screen now";
  run.PressKey(Key::Return);
  ASSERT_TRUE(run.RunUntil(MenuRun::GameShown));
  EXPECT_EQ(Game::GameController::Get()->GetLevelPackId(), Game::Level::LevelPackId::Daily5);
}

// Checks the round of the focus in both directions, then its way into a dialog and back to the
// button that opened it.
TEST(MainMenuScene, ShiftTabGoesBackAQuickEscapeClosesAndADialogTakesTheFocus) {
  MenuRun run;
  run.OpenMenu();
  const auto* focus = Object::Find("KeyboardFocus")->GetComponent<Engine::Ui::KeyboardFocus>();
  const auto focused = [focus] {
    const auto target = focus->Focused();
    if (!target) return std::string();
    // A target without a button is taken to be a slider; the dialog holds both kinds.
    return (target->button ? target->button->GetObject() : target->slider->GetObject()).GetName();
  };
  const auto targets = focus->Targets();
  ASSERT_GE(targets.size(), 3u);
  run.PressKey(Key::Tab);
  ASSERT_EQ(focused(), "Play");
  run.PressKeys({Key::Shift, Key::Tab});
  // Play is the first target, so going back wraps round to the last; a second step reaches the one
  // before it, and two steps forward then lead to Play again.
  EXPECT_EQ(focused(), targets.back().button->GetObject().GetName()) << "back, round to the last";
  run.PressKeys({Key::Shift, Key::Tab});
  EXPECT_EQ(focused(), targets[targets.size() - 2].button->GetObject().GetName());
  run.PressKey(Key::Tab);
  run.PressKey(Key::Tab);
  EXPECT_EQ(focused(), "Play") << "forward again";

  // Settings, opened by Return on its button: the focus goes into the dialog.
  while (focused() != "Settings") run.PressKey(Key::Tab);
  run.PressKey(Key::Return);
  run.Seconds(0.6);
  MainMenu::Dialogs::SettingsDialog& settings = *run.Menu().settingsDialog;
  ASSERT_TRUE(settings.visible);
  const auto inDialog = focus->Focused();
  ASSERT_TRUE(inDialog.has_value()) << "something in the dialog is focused";
  EXPECT_TRUE(Object::Find("FocusFrame")->ActiveSelf());
  // Targets are asked for again because the list taken earlier describes the menu, not the open
  // dialog.
  EXPECT_EQ(*inDialog, focus->Targets().front()) << "the first control in reading order";

  // The key goes down and up within one frame, so code that only asked whether it is held at the
  // end of a frame would miss it.
  run.TapKey(Key::Escape);
  run.Seconds(0.6);
  EXPECT_FALSE(settings.visible) << "a tap shorter than a frame closes it too";
  EXPECT_EQ(focused(), "Settings") << "the focus is back where it was";
}

// The help starts on page 1; Right leads to page 2 and Return to page 3.
TEST(MainMenuScene, HelpOpensAtItsFirstPageAndKeepsTheKeysWhileOpen) {
  MenuRun run;
  run.OpenMenu();
  // Needed for the last check: with Play focused, a Return that got past the help would open the
  // levels panel.
  run.PressKey(Key::Tab);  // the focus on Play
  run.Press("Help");
  run.Seconds(0.6);
  const auto* help = Object::Find("HelpPanel")->GetComponent<Game::HelpPanel::HelpPanel>();
  ASSERT_TRUE(help->IsShown());
  EXPECT_EQ(help->CurrentPage(), 1);
  run.PressKey(Key::Right);
  run.PressKey(Key::Return);
  EXPECT_EQ(help->CurrentPage(), 3) << "the arrows and Return page the help";
  EXPECT_FALSE(Object::Find("FocusFrame")->ActiveSelf());
  EXPECT_EQ(run.Switcher().GetCurrentPanel(), Panel::Modes) << "Return pressed nothing behind the help";
}

}  // namespace

namespace {

// Follows one volume change from the slider to the sound, the delayed test click, the settings on
// closing and the next start.
TEST(MainMenuScene, TheVolumeSliderSetsTenthsTestsThemWhenItRestsAndIsStoredOnClose) {
  MenuRun run;
  run.OpenMenu();
  Engine::AudioController& audio = *Engine::AudioController::Get();
  run.Press("Settings");
  run.Seconds(0.5);
  auto& slider = *MenuRun::Named("SoundVolume").GetComponent<Platform::Widgets::Slider>();
  EXPECT_EQ(slider.Value(), audio.SoundsVolume * 10) << "shows the volume in tenths";

  Platform::Sdl::Audio::ClearPlayed();
  // 0.3 of the width is step 3 of 10 and so a volume of 0.3; the later tap at 0.62 falls between
  // steps and settles on 6.
  run.PressAt("SoundVolume", 0.3f);
  EXPECT_FLOAT_EQ(audio.GetSoundsVolume(), 0.3f) << "heard at once";
  run.Seconds(0.1);
  run.PressAt("SoundVolume", 0.62f);  // a second change before the test click
  EXPECT_FLOAT_EQ(audio.GetSoundsVolume(), 0.6f);
  // More than 0.2 s have passed since the first change but less since the second. Silence here
  // shows that the second change started the wait again.
  run.Seconds(0.15);
  EXPECT_EQ(UiClicks(), 0) << "no click until the slider rests for 0.2 s";
  run.Seconds(0.1);
  ASSERT_EQ(UiClicks(), 1);
  EXPECT_FLOAT_EQ(Platform::Sdl::Audio::Played().back().volume, 0.6f * 0.7f) << "at the new volume";
  // A further second of rest must not repeat the click.
  run.Seconds(1);
  EXPECT_EQ(UiClicks(), 1);
  EXPECT_FALSE(Platform::Io::Settings::HasKey("volume_sound")) << "stored only when the dialog closes";

  run.Press("SettingsClose");
  run.Seconds(0.6);
  EXPECT_FALSE(run.Menu().settingsDialog->visible);
  // Reads the settings back from storage, so the value below is what was saved and not what was
  // left in memory.
  Platform::Io::Settings::Reload();
  EXPECT_FLOAT_EQ(Platform::Io::Settings::GetFloat("volume_sound"), 0.6f);

  run.OpenMenu();  // the next start
  EXPECT_FLOAT_EQ(Engine::AudioController::Get()->GetSoundsVolume(), 0.6f);
  run.Press("Settings");
  run.Seconds(0.5);
  EXPECT_EQ(MenuRun::Named("SoundVolume").GetComponent<Platform::Widgets::Slider>()->Value(), 6);
}

}  // namespace
