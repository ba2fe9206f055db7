/*
 * Goes through the daily packs once in Awake and stores the result of an ended saved game that has
 * none.
 */
#include "Scripts/Game/GameSaver/DailyGameRecovery.h"

#include "Scripts/Game/GameSaver/GameSaver.h"
#include "Scripts/Game/Level/LevelPackData.h"
#include "Scripts/Game/Level/LevelPackMethods.h"
#include "Scripts/Game/Results/ResultsManager.h"

namespace Game::GameSaver {

using Game::Level::LevelPackMethods;

void DailyGameRecovery::Awake() {
  Game::Results::ResultsManager* results = Game::Results::ResultsManager::Get();
  if (!results) return;
  for (const auto& [pack, data] : Game::Level::LevelPackData::GetAll()) {
    if (!LevelPackMethods::IsDaily(pack)) continue;
    const auto ended = GameSaver::EndedGame(pack);
    // Looked up by the saved game's own level, so a result already on record is not added again.
    if (ended && !results->GetResult(pack, ended->Level)) results->Add(*ended);
  }
}

}  // namespace Game::GameSaver
