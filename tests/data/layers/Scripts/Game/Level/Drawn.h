#pragma once

// The puzzle model knows nothing of colours, nor of the frame.
#include "Scripts/Engine/Colors/Colors.h"

// Nor does the game draw by itself.
#include <SDL.h>
