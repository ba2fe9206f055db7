#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Headless {

// Writes what a script puts out (a screenshot, the screen tree, the
// clipboard) to the path it names: a file, whose old content goes, or a
// pipe or device that something reads. Nothing here waits without bound, so a run
// always ends: a pipe that no program reads fails at once, one whose reader
// takes no byte for kMaxStallSeconds fails then, and a signal that ends the
// run ends the wait. Returns why it failed (naming no file), or nullopt.
inline constexpr double kMaxStallSeconds = 5.0;
std::optional<std::string> WriteOutputFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace Platform::Headless
