#pragma once

// The calculator is model; the panel beside it in the folder is not.
#include "Scripts/Game/Statistics/StatisticsPanel.h"
