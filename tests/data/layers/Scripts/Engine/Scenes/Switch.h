#pragma once

// The scene switch sits below the screens it switches: this include points up.
#include "Scripts/Game/GameController.h"
