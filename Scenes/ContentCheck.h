#pragma once

#include <optional>
#include <string>

namespace Scenes {

// What is wrong with the values in the shipped pixel font and level files,
// as "FILE:LINE: what" for the first fault; nullopt when every glyph lies on
// the letter grid and every level of every pack is a playable line. The
// files must exist.
std::optional<std::string> FindContentFault();

}  // namespace Scenes
