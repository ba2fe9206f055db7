#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Core/AppOptions.h"
#include "Platform/Core/Runtime.h"
#include "Platform/Render/Camera.h"
#include "Platform/Sdl/Audio.h"
#include "Platform/Widgets/UiRect.h"
#include "Scenes/GameScene.h"
#include "Scenes/GameScenes.h"
#include "Scripts/Engine/GameEngine.h"
#include "Scripts/Engine/Scenes/ScenesManager.h"
#include "Scripts/Game/Board/Board.h"
#include "Scripts/Game/Board/Cell.h"
#include "Scripts/Game/GameController.h"
#include "Scripts/Game/Keyboard/Keyboard.h"
#include "Scripts/Game/Keyboard/KeyboardKey.h"
#include "Scripts/Game/Level/LevelPackMethods.h"
#include "Scripts/Game/Results/ResultsManager.h"
#include "Scripts/Game/SceneController.h"
#include "Scripts/Game/ScreenPositioner.h"
#include "Scripts/MainMenu/MainMenuController.h"
#include "tests/Support/GameRun.h"
#include "tests/Support/ScopedDataFolder.h"

namespace TestSupport {

// The whole game in this process, headless at 60 frames a second, opened on
// one level with its own data folder. Failures anywhere in the frame loop
// fail the test. Restart() ends the run and starts a new one on the same
// data folder, as a player closing and reopening the game.
class GameHarness {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  using Screen = HarnessScreen;

  // helpByItself: the help may open by itself as in a real run; most tests
  // play as a player who has seen it already.
  GameHarness(const std::string& packId, int level, Screen screen = HarnessScreen(),
              bool helpByItself = false)
      : screen_(screen), helpByItself_(helpByItself) {
    Open(packId, level);
  }
  ~GameHarness() { Close(); }

  // Without --start: the run opens on the main menu.
  struct OnMainMenu {};
  explicit GameHarness(OnMainMenu, Screen screen = HarnessScreen()) : screen_(screen) { OpenMainMenu(); }

  void Open(const std::string& packId, int level) {
    Launch({"--start", packId, std::to_string(level)});
    // The game screen slides in before the puzzle is the player's.
    if (!RunUntil(GameScreenReady, 120) || !Game::GameController::Get())
      throw std::runtime_error("The game scene did not open");
  }

  void OpenMainMenu() {
    Launch({});
    if (!RunUntil(MainMenuReady, 240)) throw std::runtime_error("The main menu did not open");
  }

  void Boot(const std::vector<std::string>& args = {}) { Launch(args); }

  static bool GameScreenReady() {
    const Game::SceneController* scene = Game::SceneController::Get();
    return scene && scene->IsSceneReady();
  }
  // The menu's buttons are on screen and no switch is under way.
  static bool MainMenuReady() {
    const auto* scenes = Engine::Scenes::ScenesManager::Get();
    const MainMenu::MainMenuController* menu = MainMenu::MainMenuController::Get();
    return scenes && !scenes->IsBlocked() && menu && menu->IsShown() &&
           !Platform::Runtime::Current().IsSceneLoaded("Game");
  }

  void Restart(const std::string& packId, int level) { Open(packId, level); }

  void Close() { run_.Close(); }

  Platform::Runtime& Runtime() { return run_.Runtime(); }
  Engine::Scenes::ScenesManager& Scenes() { return *Engine::Scenes::ScenesManager::Get(); }
  Game::Board::Board& Board() { return *Game::Board::Board::Get(); }
  Game::Keyboard::Keyboard& Keyboard() { return *Game::Keyboard::Keyboard::Get(); }
  Game::GameController& Controller() { return *Game::GameController::Get(); }
  Game::ScreenPositioner& Positioner() { return *Game::ScreenPositioner::Get(); }
  Game::Results::ResultsManager& Results() { return *Game::Results::ResultsManager::Get(); }
  const std::filesystem::path& DataPath() const { return data_.Path(); }

  // One frame with input of the test's own making.
  void Frame(const std::function<void(Platform::Input&)>& feed) { Step(feed); }

  void Frames(int n = 1) { run_.Frames(n); }
  // Steps until the predicate holds; false when it never did within the limit.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000) {
    return run_.RunUntil(done, maxFrames);
  }
  // Lets a running word check finish.
  void FinishCheck() {
    if (!RunUntil([this] { return !Board().IsChecking(); }))
      throw std::runtime_error("The check never ended");
  }

  // A tap at a screen point (pixels, lower-left origin): press, then release
  // in the next frame.
  void TapScreen(Platform::Vec2 at) { run_.Tap(at); }
  Platform::Vec2 KeyScreenPoint(const std::string& key) {
    Game::Keyboard::KeyboardKey* k = Keyboard().GetKeyForLetter(key);
    if (!k) throw std::invalid_argument("No key " + key);
    return Platform::Render::Camera::Main()->WorldToScreenPoint(k->GetObject().GetWorldPosition());
  }
  void TapKey(const std::string& key) { TapScreen(KeyScreenPoint(key)); }
  // A tap on the centre of the active user-interface object of that name.
  void Press(const std::string& name) {
    Platform::Object* object = Platform::Object::Find(name);
    const Platform::Widgets::UiRect* rect =
        object ? object->GetComponent<Platform::Widgets::UiRect>() : nullptr;
    if (!rect || !object->ActiveInHierarchy()) throw std::invalid_argument("Nothing to press named " + name);
    const Platform::Rect r = rect->GetWorldRect();
    TapScreen({r.x + r.width / 2, r.y + r.height / 2});
  }
  // On the main menu: opens the panel that holds a pack's button (the levels
  // panel, or the daily panel for a daily pack) and waits until its slide
  // has ended.
  void ShowPanelOf(const std::string& packId) {
    Press(packId.rfind("daily", 0) == 0 ? "Daily" : "Play");
    Frames(60);
  }
  // Presses a pack's button from the main menu's first panel.
  void PressPack(const std::string& packId) {
    ShowPanelOf(packId);
    Press(packId);
  }
  // Types a word on the on-screen keyboard and, when asked, taps enter.
  void TypeWord(const std::string& word, bool enter = true) {
    for (char c : word) TapKey(std::string(1, c));
    if (enter) TapKey("ENT");
  }
  // Physical keys going down together in one frame.
  void PressKeys(std::initializer_list<Platform::Key> keys) {
    Step([keys](Platform::Input& input) {
      for (Platform::Key key : keys) input.FeedKeyDown(key);
    });
    Step([keys](Platform::Input& input) {
      for (Platform::Key key : keys) input.FeedKeyUp(key);
    });
  }
  // Plays a guess to the end of its check.
  void Guess(const std::string& word) {
    TypeWord(word);
    FinishCheck();
  }

  std::string RowLetters(int row) {
    std::string out;
    for (Game::Board::Cell* cell : Board().GetCellsAtRow(row)) out += cell->letter.value_or("_");
    return out;
  }

 private:
  // The start-up scene built, no frame run yet.
  void Launch(const std::vector<std::string>& args) {
    run_.Launch({.args = args, .screen = screen_});
    if (!helpByItself_) Engine::GameEngine::Get()->shownHelp = true;
  }

  void Step(const std::function<void(Platform::Input&)>& feed) { run_.Step(feed); }

  Screen screen_;
  bool helpByItself_ = false;
  ScopedDataFolder data_;
  GameRun run_{kFrame};
};

}  // namespace TestSupport
