#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "Platform/Core/AppOptions.h"
#include "Platform/Core/Runtime.h"
#include "Platform/Render/Camera.h"
#include "Scenes/GameScene.h"
#include "Scenes/GameScenes.h"
#include "Scripts/Engine/GameEngine.h"
#include "Scripts/Game/Board/Board.h"
#include "Scripts/Game/Board/Cell.h"
#include "Scripts/Game/GameController.h"
#include "Scripts/Game/Keyboard/Keyboard.h"
#include "Scripts/Game/Keyboard/KeyboardKey.h"
#include "Scripts/Game/Level/LevelPackMethods.h"
#include "Scripts/Game/Results/ResultsManager.h"
#include "Scripts/Game/SceneController.h"
#include "Scripts/Game/ScreenPositioner.h"
#include "tests/Support/ScopedDataFolder.h"

namespace TestSupport {

struct HarnessScreen {
  int width = 1080;
  int height = 2340;
  Platform::Rect safeArea{0, 0, 1080, 2340};
};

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

  void Open(const std::string& packId, int level) {
    Close();
    options_ = std::make_unique<Platform::AppOptions>();
    Scenes::RegisterGameOptions(*options_);
    if (auto fault = options_->Parse({"--start", packId, std::to_string(level)}))
      throw std::runtime_error(*fault);
    Platform::AppOptions::SetCurrent(options_.get());
    runtime_ = std::make_unique<Platform::Runtime>();
    runtime_->SetRethrowFailures(true);
    Platform::Screen& s = runtime_->GetScreen();
    s.width = screen_.width;
    s.height = screen_.height;
    s.safeArea = screen_.safeArea;
    Scenes::RegisterGameScenes(*runtime_);
    runtime_->LoadSceneNow(Scenes::kStartupScene);
    // Most tests play as a player who has seen the help already.
    if (!helpByItself_) Engine::GameEngine::Get()->shownHelp = true;
    // The game screen slides in before the puzzle is the player's.
    const bool ready = RunUntil(
        [] {
          const Game::SceneController* scene = Game::SceneController::Get();
          return scene && scene->IsSceneReady();
        },
        120);
    if (!ready || !Game::GameController::Get()) throw std::runtime_error("The game scene did not open");
  }

  void Restart(const std::string& packId, int level) { Open(packId, level); }

  void Close() {
    runtime_.reset();
    Platform::AppOptions::SetCurrent(nullptr);
  }

  Platform::Runtime& Runtime() { return *runtime_; }
  Game::Board::Board& Board() { return *Game::Board::Board::Get(); }
  Game::Keyboard::Keyboard& Keyboard() { return *Game::Keyboard::Keyboard::Get(); }
  Game::GameController& Controller() { return *Game::GameController::Get(); }
  Game::ScreenPositioner& Positioner() { return *Game::ScreenPositioner::Get(); }
  Game::Results::ResultsManager& Results() { return *Game::Results::ResultsManager::Get(); }
  const std::filesystem::path& DataPath() const { return data_.Path(); }

  // One frame with input of the test's own making.
  void Frame(const std::function<void(Platform::Input&)>& feed) { Step(feed); }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) Step([](Platform::Input&) {});
  }
  // Steps until the predicate holds; false when it never did within the limit.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  // Lets a running word check finish.
  void FinishCheck() {
    if (!RunUntil([this] { return !Board().IsChecking(); }))
      throw std::runtime_error("The check never ended");
  }

  // A tap at a screen point (pixels, lower-left origin): press, then release
  // in the next frame.
  void TapScreen(Platform::Vec2 at) {
    Step([at](Platform::Input& input) { input.FeedPointerDown(at); });
    Step([at](Platform::Input& input) { input.FeedPointerUp(at); });
  }
  Platform::Vec2 KeyScreenPoint(const std::string& key) {
    Game::Keyboard::KeyboardKey* k = Keyboard().GetKeyForLetter(key);
    if (!k) throw std::invalid_argument("No key " + key);
    return Platform::Render::Camera::Main()->WorldToScreenPoint(k->GetObject().GetWorldPosition());
  }
  void TapKey(const std::string& key) { TapScreen(KeyScreenPoint(key)); }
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
  template <class Feed>
  void Step(Feed feed) {
    Platform::Input& input = runtime_->GetInput();
    input.BeginFrame();
    feed(input);
    runtime_->Step(kFrame, runtime_->GetTime().RealTimeSinceStartup() + kFrame);
  }

  Screen screen_;
  bool helpByItself_ = false;
  ScopedDataFolder data_;
  std::unique_ptr<Platform::AppOptions> options_;
  std::unique_ptr<Platform::Runtime> runtime_;
};

}  // namespace TestSupport
