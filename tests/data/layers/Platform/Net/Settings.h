#pragma once

// Json belongs to the stored settings, not to the network.
#include <nlohmann/json.hpp>

// Libraries are opened through the bottom layer's wrapper, not by hand.
#include <dlfcn.h>
