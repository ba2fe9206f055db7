#pragma once

// The engine layer never reaches into the game.
#include "Scripts/Game/Board/Board.h"

// Nor does the bottom layer draw.
#include <SDL.h>
