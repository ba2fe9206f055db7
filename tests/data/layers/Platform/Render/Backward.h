#pragma once

// Render sits below Ui: this include points up.
#include "Platform/Widgets/Canvas.h"
