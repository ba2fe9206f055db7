#pragma once

#include "Platform/Core/Object.h"
#include "Scenes/MainMenuPieces.h"

// The builders of the main menu's title, panels and dialog. Each builds its
// objects under the column (or the dialogs' canvas), sets its own component
// in the Menu and wires itself to those set before it.
namespace Scenes::MenuBuild {

// The title, which shrinks above the levels and daily panels.
void BuildLogo(Platform::Object& column, Menu& m);
// Play, daily puzzles, the countdown to the next ones, and the row of help,
// about and settings.
void BuildModesPanel(Platform::Object& column, Menu& m);
// After the modes panel, whose about button opens it.
void BuildAboutPanel(Platform::Object& column, Menu& m);
// One button per numbered pack.
void BuildLevelsPanel(Platform::Object& column, Menu& m);
// One button per daily pack, by letters and reveal mode.
void BuildDailyPanel(Platform::Object& column, Menu& m);
// Sound, colour scheme and privacy, over a backdrop that the menu's other
// dialogs share.
void BuildSettingsDialog(Platform::Object& canvasObject, Menu& m);

}  // namespace Scenes::MenuBuild
