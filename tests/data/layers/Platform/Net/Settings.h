#pragma once

// Json belongs to the stored settings, not to the network.
#include <nlohmann/json.hpp>
