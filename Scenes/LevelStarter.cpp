/*
 * Turns the two values of --start into a pack and a level, and opens the game scene on them.
 * ParseLevelChoice does all the checking; OpenGameWith passes on whatever choice it is given, so a
 * choice made elsewhere must already be in range.
 */
#include "Scenes/LevelStarter.h"

#include <charconv>
#include <stdexcept>

#include "Platform/Core/Runtime.h"

#include "Scenes/GameScene.h"
#include "Scripts/Game/GameController.h"
#include "Scripts/Game/Level/LevelPackMethods.h"

namespace Scenes {

using Game::Level::LevelPackMethods;

std::optional<LevelChoice> ParseLevelChoice(const std::vector<std::string>& values, std::string* error) {
  // A caller may pass a null error and then gets nullopt without the message.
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
  // The daily levels go on past the end of their files (the puzzles start
  // over), as the daily clock does.
  const bool daily = LevelPackMethods::IsDaily(choice.pack);
  // A number too large for int, like an empty text, leaves end at the end of the text and level at
  // its default 1, so ec is needed to reject both. "12x" reads as 12 but stops at the x, which the
  // end test catches.
  if (ec != std::errc() || end != text.data() + text.size() || choice.level < 1 ||
      (!daily && choice.level > levels)) {
    return fail("level '" + text + "' is not a level of " + values[0] +
                (daily ? std::string(" (1 or more)") : " (1 to " + std::to_string(levels) + ")"));
  }
  return choice;
}

void OpenGameWith(Platform::Scene& startupScene, const LevelChoice& choice) {
  // The load comes first because the controller is looked up straight after it and is expected to
  // exist by then.
  startupScene.GetRuntime().LoadSceneNow(kGameScene);
  Game::GameController* controller = Game::GameController::Get();
  if (!controller) throw std::runtime_error("The game scene has no game controller");
  controller->InitGame(choice.pack, choice.level);
}

}  // namespace Scenes
