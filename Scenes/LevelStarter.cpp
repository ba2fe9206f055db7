#include "Scenes/LevelStarter.h"

#include <charconv>

#include "Scenes/GameScene.h"
#include "Scripts/Game/GameController.h"
#include "Scripts/Game/Level/LevelPackMethods.h"

namespace Scenes {

using Game::Level::LevelPackMethods;

std::optional<LevelChoice> ParseLevelChoice(const std::vector<std::string>& values, std::string* error) {
  const auto fail = [error](std::string message) -> std::optional<LevelChoice> {
    if (error) *error = std::move(message);
    return std::nullopt;
  };
  if (values.size() != 2) return fail("--start takes a pack and a level");
  LevelChoice choice;
  try {
    choice.pack = LevelPackMethods::FromId(values[0]);
  } catch (const std::exception&) {
    std::string packs;
    for (const auto& [id, data] : Game::Level::LevelPackData::GetAll()) {
      packs += (packs.empty() ? "" : ", ") + data.Id;
    }
    return fail("unknown pack '" + values[0] + "' (packs: " + packs + ")");
  }
  const std::string& text = values[1];
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), choice.level);
  const int levels = LevelPackMethods::GetLevels(choice.pack);
  if (ec != std::errc() || end != text.data() + text.size() || choice.level < 1 || choice.level > levels) {
    return fail("level '" + text + "' is not a level of " + values[0] + " (1 to " + std::to_string(levels) +
                ")");
  }
  return choice;
}

void LevelStarter::Start() { StartSequence(OpenGame()); }

Platform::Sequence LevelStarter::OpenGame() {
  Platform::SceneOperation load = GetRuntime().LoadSceneAsync(kGameScene);
  const auto loaded = [load] { return load.IsDone(); };
  co_await Platform::Wait::Until(loaded);
  Game::GameController* controller = Game::GameController::Get();
  if (load.Failed() || !controller) {
    // The failure has been reported where it happened; there is no game
    // screen to play on.
    GetRuntime().RequestQuit(1);
    co_return;
  }
  controller->InitGame(choice.pack, choice.level);
  controller->StartGame();
  co_await Platform::Wait::Seconds(0.5);
  if (Game::GameController* ready = Game::GameController::Get()) ready->SceneIsReady();
}

}  // namespace Scenes
