#pragma once

#include <filesystem>
#include <optional>
#include <string>

struct SDL_Surface;

namespace Platform::Headless {

// Writes a surface as an 8-bit RGBA PNG file. Screens are large and mostly
// flat colour: each row is stored as its difference to the pixel on the
// left (zeros on a flat screen) and compressed at the fastest level, which
// makes a file somewhat larger than a thorough writer would, in a fraction
// of the time. Returns what went wrong, or nullopt.
std::optional<std::string> WritePng(SDL_Surface& surface, const std::filesystem::path& file);

}  // namespace Platform::Headless
