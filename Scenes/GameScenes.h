#pragma once

#include <optional>
#include <string>

#include "Platform/Core/AppOptions.h"
#include "Platform/Core/Runtime.h"

namespace Scenes {

// The name of the scene that stays loaded for the whole run.
inline constexpr const char* kStartupScene = "Startup";

// The game's own command-line options.
void RegisterGameOptions(Platform::AppOptions& options);
// The fault in the game's options, if any, as one line for the player.
std::optional<std::string> CheckGameOptions(const Platform::AppOptions& options);

// The shipped text resources the game cannot play without that are missing
// or hold impossible values, as one line for the player; nullopt when all
// are there and sound.
std::optional<std::string> CheckContent();

// Registers the game's scene builders with the runtime.
void RegisterGameScenes(Platform::Runtime& runtime);

// The colour behind every scene, for the window before the first one draws.
Platform::Color ScreenBackground();

}  // namespace Scenes
