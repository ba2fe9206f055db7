#pragma once

// The main menu and the game screen stand side by side.
#include "Scripts/Game/TopHeader.h"

// The components never pick a backend.
#include "Platform/Host/Application.h"
