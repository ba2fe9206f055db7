#pragma once

namespace Engine::Scenes {

// The scenes that take turns on top of the start-up scene.
enum class SceneName { None = 0, MainMenu = 1, Game = 2 };

}  // namespace Engine::Scenes
