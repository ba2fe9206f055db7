#pragma once

// Render sits below Ui: this include points up.
#include "Platform/Ui/Canvas.h"
