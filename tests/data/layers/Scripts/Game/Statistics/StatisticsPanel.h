#pragma once

// The panel sits in the model's folder but above the frame: allowed.
#include "Scripts/Engine/Dialog/BaseDialog.h"
#include "Scripts/Game/Statistics/Statistics.h"
