/*
 * Declares the builders that add the game screen's interface under a given parent. Each returns
 * the component that runs what it built, with its child pointers already filled in, so the caller
 * can wire the parts to each other.
 */
#pragma once

#include "Platform/Core/Object.h"
#include "Scripts/Engine/Colors/ColorScheme.h"

namespace Engine::Dialog {
class DialogBackdrop;
}
namespace Engine::Ui {
class Notice;
}
namespace Game {
class BottomBar;
class GameController;
class TopHeader;
}  // namespace Game
namespace Game::Statistics {
class StatisticsPanel;
}

// The game screen's bars, its statistics dialog and its notice: their
// objects, sizes, colours and captions.
namespace Scenes::GameScreenUi {

Game::TopHeader& BuildTopHeader(Platform::Object& parent, Game::GameController& controller);
Game::BottomBar& BuildBottomBar(Platform::Object& parent, Game::GameController& controller,
                                const Engine::Colors::ColorScheme& scheme);
// The panel keeps the addresses of the backdrop and the controller, so both must outlive it. It
// comes back inactive.
Game::Statistics::StatisticsPanel& BuildStatisticsPanel(Platform::Object& parent,
                                                        Engine::Dialog::DialogBackdrop& backdrop,
                                                        Game::GameController& controller,
                                                        const Engine::Colors::ColorScheme& scheme);

}  // namespace Scenes::GameScreenUi
