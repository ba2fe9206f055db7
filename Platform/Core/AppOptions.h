#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/AppIdentity.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Math.h"

namespace Platform {

// One command-line option: "--name" followed by exactly valueCount values.
struct CommandOption {
  std::string name;  // with its leading "--"
  int valueCount = 0;
  std::vector<std::string> valueNames;  // one per value, for the help
  std::string help;
};

struct PixelSize {
  int width = 0;
  int height = 0;
  friend constexpr bool operator==(PixelSize, PixelSize) = default;
};

// The engine's own options, as parsed and checked.
struct EngineOptions {
  bool headless = false;
  std::optional<PixelSize> window;
  bool fullscreen = false;
  PixelSize screen{1080, 2340};
  // Pixels with a lower-left origin, like the runtime's screen; the command
  // line gives it from the top-left.
  std::optional<Rect> safeArea;
  std::optional<float> dpi;
  std::optional<std::filesystem::path> script;
  std::optional<int> frames;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> assets;
  std::optional<LocalDateTime> now;
  std::optional<int> fps;
  // How a window draws: "gl", "software" or "auto" (see WindowBackend);
  // none when neither the command line nor the environment says.
  std::optional<std::string> renderer;
  bool help = false;
  bool version = false;
};

// The command line. The engine's options are known from the start; the game
// registers its own before parsing and reads them back by name.
class AppOptions {
 public:
  static constexpr int kUsageError = 2;

  explicit AppOptions(AppIdentity identity = {});

  const AppIdentity& Identity() const { return identity_; }

  // Throws std::logic_error for a name that is taken or does not start
  // with "--", or when the value names do not match the count.
  void Register(CommandOption option);

  // Parses the arguments that follow the program's name. Returns the
  // message of the first fault (unknown option, missing or bad value,
  // options that do not go together), or nullopt when all is well.
  std::optional<std::string> Parse(const std::vector<std::string>& args);

  // For main: parses argv, prints the help, the version or the fault, and
  // returns the exit code when the program should stop there (0 after
  // --help or --version, 2 after a fault); nullopt when it should run.
  std::optional<int> ParseCommandLine(int argc, const char* const* argv);

  std::string HelpText() const;
  std::string VersionText() const;
  // The environment variable that chooses the window's renderer when
  // --renderer is absent: the program's name in capitals, then _RENDERER.
  std::string RendererVariable() const;
  static bool IsRendererName(std::string_view name);

  const EngineOptions& Engine() const { return engine_; }
  // Whether an option (the engine's or the game's) was given.
  bool Has(std::string_view name) const;
  // The values given with an option; empty when it was not given.
  const std::vector<std::string>& Values(std::string_view name) const;

  // The options of the running application; an empty set (nothing given)
  // when none is running.
  static const AppOptions& Current();
  static void SetCurrent(const AppOptions* options);

 private:
  std::optional<std::string> Apply(const CommandOption& option, const std::vector<std::string>& values);
  std::optional<std::string> CheckTogether();
  const CommandOption* FindOption(std::string_view name) const;

  AppIdentity identity_;
  std::vector<CommandOption> known_;
  size_t engineOptionCount_ = 0;
  std::map<std::string, std::vector<std::string>, std::less<>> given_;
  std::optional<Rect> safeAreaFromTop_;
  EngineOptions engine_;
};

}  // namespace Platform
