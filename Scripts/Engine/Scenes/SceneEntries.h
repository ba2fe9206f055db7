#pragma once

#include "Scripts/Game/Level/LevelPackId.h"

namespace Engine::Scenes {

// What a switch hands the scene it has just loaded, before the scene shows
// itself. The engine knows the scenes by their SceneName and these sides of
// their controllers by the objects' fixed names, never the classes behind
// them, so the frame sits below the screens it switches.

// The game scene takes the puzzle to play; its game controller, on the
// object "Controllers", is the one.
class GameSceneEntry {
 public:
  virtual ~GameSceneEntry() = default;

  static GameSceneEntry* Get();

  virtual void InitGame(Game::Level::LevelPackId levelPackId, int levelNumber) = 0;
};

// The main menu takes the pack the player leaves, so that it reopens on
// that pack's panel; its controller, on the object "MainMenuController".
class MainMenuEntry {
 public:
  virtual ~MainMenuEntry() = default;

  static MainMenuEntry* Get();

  virtual void SetReturnFromLevelType(Game::Level::LevelPackId levelPackId) = 0;
};

}  // namespace Engine::Scenes
