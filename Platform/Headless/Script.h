#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/AppOptions.h"
#include "Platform/Headless/ScriptCommand.h"

namespace Platform::Headless {

// An input script for headless runs, read whole before the first frame so
// that a typo on the last line costs no run.
//
//   tap X Y              screen pixels from the top-left corner
//   key NAME             a to z, backspace, return, escape, ...
//   keys NAME NAME ...   keys that go down together in one frame, in this order
//   hold NAME SECONDS
//   wait SECONDS
//   frames N
//   screenshot FILE.png
//   tree FILE            what is on screen, as JSON
//   press NAME           tap the first object of that name or path that takes taps
//   now YYYY-MM-DD HH:MM:SS   set the clock of a run started with --now
//   quit
//
// Words are separated by blanks; a "#" anywhere starts a comment that runs
// to the end of the line. Key names may be written in either case.
class Script {
 public:
  class Error : public std::runtime_error {
   public:
    Error(const std::string& message, int line) : std::runtime_error(message), line_(line) {}
    // The script's line at fault; 0 when the file could not be read.
    int Line() const { return line_; }

   private:
    int line_;
  };

  // Throws Error with "SOURCE:LINE: message" for the first bad line. With a
  // screen size, taps must also fall inside the screen.
  static Script Parse(std::string_view text, std::string_view sourceName,
                      std::optional<PixelSize> screen = std::nullopt);
  // Parses a file, named in messages as it is written here.
  static Script Load(const std::filesystem::path& file, std::optional<PixelSize> screen = std::nullopt);

  const std::vector<ScriptCommand>& Commands() const { return commands_; }
  // How messages name the script: its file as given.
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
  std::vector<ScriptCommand> commands_;
};

}  // namespace Platform::Headless
