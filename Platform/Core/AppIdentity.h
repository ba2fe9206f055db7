#pragma once

#include <string>

#include "Platform/Core/Math.h"

namespace Platform {

// What the engine layer shows of the game it runs. The game's start-up hands
// it in once, with its command line; nothing below names the game itself.
struct AppIdentity {
  std::string program = "app";  // the command's name in the help and in messages
  std::string version = "0";    // follows the program's name in --version
  // The per-user data folder is named after the two, as the platform
  // arranges it; without an application name there is none.
  std::string organisation;
  std::string application;
  std::string windowTitle;
  // The resource name of the window's icon, a PNG; none when empty.
  std::string windowIcon;
  Color background{0, 0, 0, 1};  // the screen where no camera draws
};

}  // namespace Platform
