/*
 * Turns the process's arguments into a checked set of engine settings, and prints help, version or
 * fault text. The constructor registers the engine's options, the game adds its own through
 * Register, and then Parse matches each argument against that table. Each match passes through
 * Apply, which converts and range-checks the engine's values, and is then recorded by name for Has
 * and Values. CheckTogether runs after the last argument, because the options may come in any
 * order. Faults travel back as message strings, while a bad registration throws. A file-wide
 * pointer lets other code reach the running application's options through Current.
 */
#include "Platform/Core/AppOptions.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "Platform/Core/FloatChars.h"

namespace Platform {
namespace {

// Upper bound for each number in a size or an area. It keeps the casts to int in range and the
// casts to float exact.
constexpr int kMaxPixels = 16384;
// The command line is the process's; Current is how the Parts' Get() reads it.
const AppOptions* g_current = nullptr;

// The whole text must be one decimal number: "12px" stops short of the end and is refused, and so
// are an empty text, a leading space or plus sign, and a value too large for long. A minus sign is
// accepted, so callers check the lower bound themselves.
std::optional<long> ParseInteger(std::string_view text) {
  long value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Like ParseInteger, refuses empty text and trailing characters. The finite check matters to
// callers: NaN compares false with everything, so a test such as "<= 0 or > 10000" would let it
// through.
std::optional<double> ParseNumber(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = FloatFromChars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Splits on a separator; keeps empty parts so that "1,,2" is refused.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  // The parts are views into text, so they must not outlive it. There is one part more than there
  // are separators, so an empty text gives one empty part.
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// "540x1170" is cut at index 3 into 540 and 1170. A second x stays in the height part, where
// ParseInteger refuses it, and an empty side is refused the same way.
std::optional<PixelSize> ParseSize(std::string_view text) {
  const auto x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  const auto w = ParseInteger(text.substr(0, x));
  const auto h = ParseInteger(text.substr(x + 1));
  if (!w || !h || *w < 1 || *h < 1 || *w > kMaxPixels || *h > kMaxPixels) return std::nullopt;
  return PixelSize{static_cast<int>(*w), static_cast<int>(*h)};
}

// The corner may be 0 but the width and height must be at least 1. Whether the area fits the
// screen is left to CheckTogether, since --screen may come later on the command line.
std::optional<Rect> ParseArea(std::string_view text) {
  const auto parts = Split(text, ',');
  if (parts.size() != 4) return std::nullopt;
  long v[4];
  for (int i = 0; i < 4; ++i) {
    const auto n = ParseInteger(parts[i]);
    if (!n || *n < 0 || *n > kMaxPixels) return std::nullopt;
    v[i] = *n;
  }
  if (v[2] < 1 || v[3] < 1) return std::nullopt;
  return Rect{static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
              static_cast<float>(v[3])};
}

// The script commands, as the README lists them too, line for line.
constexpr const char* kScriptCommands[] = {
    "tap X Y              press at the point, release in the next frame",
    "key NAME             a key goes down for one frame (names below)",
    "keys NAME NAME ...   keys go down together in one frame, in this order (letters typed fast)",
    "hold NAME SECONDS    keep a key down that long",
    "wait SECONDS         run frames until that much time has passed",
    "frames N             run N frames",
    "screenshot FILE.png  save the screen as it is now",
    "draw                 draw the screen as it is now, without saving it (start-up timing)",
    "clipboard FILE       write the clipboard's text to FILE, byte for byte (a shared result goes there)",
    "tree FILE            write what is on screen now as JSON",
    "press NAME           tap the centre of the first object named NAME (or with",
    "                     that path) that takes taps now",
    "now DATE TIME        set the clock of a run started with --now to that reading",
    "                     (\"YYYY-MM-DD HH:MM:SS\"); it moves on with the frames from there",
    "screen WxH           the screen takes this size, as a window resized or a phone",
    "                     turned (the safe area becomes the whole screen)",
    "quit                 end the run",
    "Key names, in either case: a to z, backspace, return (or enter), escape, tab, shift,",
    "left, right, up, down. A FILE is relative to the current folder, may be put in double",
    "quotes to hold spaces (\"shots/a b.png\"), and its folder must exist.",
};

std::string Quote(std::string_view value) { return "'" + std::string(value) + "'"; }

// The option as the help shows it, such as "--screen WxH"; HelpText measures this text to line up
// its columns.
std::string Spelled(const CommandOption& option) {
  std::string text = option.name;
  for (const auto& v : option.valueNames) text += " " + v;
  return text;
}

// Values returns a reference, so the empty answer needs an object that outlives the call.
const std::vector<std::string>& NoValues() {
  static const std::vector<std::string> none;  // constant
  return none;
}

}  // namespace

bool AppOptions::IsRendererName(std::string_view name) {
  return name == "gl" || name == "software" || name == "auto";
}

// The order of registration is the order in the help. A name here must match its branch in Apply
// letter for letter; without a branch the option would be accepted and recorded but would set
// nothing in engine_. RendererVariable can be called in here because identity_ is already
// initialised.
AppOptions::AppOptions(AppIdentity identity) : identity_(std::move(identity)) {
  Register({"--headless",
            0,
            {},
            "run without a window or sound, in fixed frame steps; without --script or --frames it runs "
            "until the game quits or a signal stops it"});
  Register({"--window",
            1,
            {"WxH"},
            "window size, such as 540x1170 (default: phone proportions fitted to the display)"});
  Register({"--fullscreen", 0, {}, "open the window full screen"});
  Register({"--screen", 1, {"WxH"}, "headless screen size in pixels (default 1080x2340)"});
  Register({"--safe-area",
            1,
            {"X,Y,W,H"},
            "headless safe area in pixels; X and Y count from the top-left corner, as in a "
            "screenshot (default: the whole screen)"});
  Register({"--dpi", 1, {"N"}, "screen density in dots per inch (default: the display's; headless 420)"});
  Register({"--script", 1, {"FILE"}, "headless: play the input script in FILE (see below)"});
  Register({"--frames", 1, {"N"}, "stop after N frames"});
  Register({"--data-dir",
            1,
            {"DIR"},
            "keep results, saved games and settings in DIR instead of the per-user folder"});
  Register({"--assets", 1, {"DIR"}, "read the game's assets from DIR"});
  Register({"--now",
            1,
            {"\"YYYY-MM-DD HH:MM:SS\""},
            "start the local clock at this time; it then moves only with the frames"});
  Register({"--fps", 1, {"N"}, "target frames per second (headless: every frame lasts 1/N s; default 60)"});
  Register({"--renderer",
            1,
            {"gl|software|auto"},
            "how the window draws: through GL, or in software straight into the window, showing only "
            "what changed; auto (the default) draws in software where GL itself is a software "
            "rasteriser; without it, the environment variable " +
                RendererVariable() + " says the same"});
  Register({"--help", 0, {}, "show this help and exit"});
  Register({"--version", 0, {}, "show the version and exit"});
  // Marks where the engine's options end in known_. HelpText lists what is registered after this
  // point as game options, so engine options have to be registered above it.
  engineOptionCount_ = known_.size();
}

void AppOptions::Register(CommandOption option) {
  // A bare "--" is too short to be a name. An equals sign is refused because Parse cuts the
  // argument at the first one and could not find such a name again.
  if (option.name.size() < 3 || option.name.compare(0, 2, "--") != 0 ||
      option.name.find('=') != std::string::npos) {
    throw std::logic_error("Bad option name " + option.name);
  }
  if (FindOption(option.name)) throw std::logic_error("Option registered twice: " + option.name);
  // Parse indexes valueNames by value number when it reports a missing value, so the two counts
  // must agree.
  if (option.valueCount < 0 || option.valueNames.size() != static_cast<size_t>(option.valueCount)) {
    throw std::logic_error("Value names do not match the count of " + option.name);
  }
  known_.push_back(std::move(option));
}

// The pointer leads into known_, and the next Register may move the elements and leave it
// dangling.
const CommandOption* AppOptions::FindOption(std::string_view name) const {
  for (const auto& option : known_) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// Stops at the first fault, and the options before it stay applied and recorded, so the settings
// are complete only when nullopt comes back. The members are reset first so that a second call
// starts from the defaults.
std::optional<std::string> AppOptions::Parse(const std::vector<std::string>& args) {
  given_.clear();
  engine_ = {};
  safeAreaFromTop_.reset();
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) return "unexpected argument " + Quote(arg);
    // Only the first equals sign separates: "--screen=540x1170" is cut at index 8 into the name
    // and "540x1170", and a path given this way may hold further equals signs. Without one, substr
    // takes the whole argument as the name.
    const size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const CommandOption* option = FindOption(name);
    if (!option) return "unknown option " + name;
    if (given_.count(name)) return name + " is given more than once";

    std::vector<std::string> values;
    if (equals != std::string::npos) {
      // One equals sign can carry one value, so options that take none or several refuse this
      // form.
      if (option->valueCount != 1) return name + " cannot take a value with '='";
      values.push_back(arg.substr(equals + 1));
    } else {
      for (int v = 0; v < option->valueCount; ++v) {
        // An argument that starts with "--" is taken as the next option, not as a value; a value
        // that begins so has to be joined with an equals sign. A single dash passes, so "--frames
        // -5" reaches the range check and gets its message.
        const bool missing = i + 1 >= args.size() || args[i + 1].compare(0, 2, "--") == 0;
        if (missing) return Spelled(*option) + ": missing value " + option->valueNames[v];
        values.push_back(args[++i]);
      }
    }
    // The values are checked before they are recorded, so Has and Values do not report an option
    // whose value was refused. Apply must also come first because the next line moves the values
    // away.
    if (auto fault = Apply(*option, values)) return fault;
    given_[name] = std::move(values);
  }
  return CheckTogether();
}

// Converts one option's values into engine_. A game option matches no branch and returns nullopt
// unchecked; its values are only recorded by Parse, and checking them is up to the game.
std::optional<std::string> AppOptions::Apply(const CommandOption& option,
                                             const std::vector<std::string>& values) {
  const std::string& name = option.name;
  const std::string value = values.empty() ? std::string() : values.front();
  const auto bad = [&](std::string_view expected) {
    return name + ": expected " + std::string(expected) + ", got " + Quote(value);
  };

  if (name == "--headless") {
    engine_.headless = true;
  } else if (name == "--fullscreen") {
    engine_.fullscreen = true;
  } else if (name == "--help") {
    engine_.help = true;
  } else if (name == "--version") {
    engine_.version = true;
  } else if (name == "--window" || name == "--screen") {
    const auto size = ParseSize(value);
    if (!size) return bad("WIDTHxHEIGHT in pixels, such as 540x1170");
    if (name == "--window") {
      engine_.window = size;
    } else {
      engine_.screen = *size;
    }
  } else if (name == "--safe-area") {
    // Kept as given, with y counted from the top. Turning it over needs the final screen height,
    // which is known only in CheckTogether.
    safeAreaFromTop_ = ParseArea(value);
    if (!safeAreaFromTop_) return bad("X,Y,WIDTH,HEIGHT in whole pixels");
  } else if (name == "--dpi") {
    const auto dpi = ParseNumber(value);
    if (!dpi || *dpi <= 0 || *dpi > 10000) return bad("a density above 0, such as 420");
    engine_.dpi = static_cast<float>(*dpi);
  } else if (name == "--frames") {
    const auto frames = ParseInteger(value);
    // The upper limit also keeps the cast to int below in range.
    if (!frames || *frames < 0 || *frames > 1'000'000'000) return bad("a number of frames, 0 or more");
    engine_.frames = static_cast<int>(*frames);
  } else if (name == "--fps") {
    const auto fps = ParseInteger(value);
    if (!fps || *fps < 1 || *fps > 1000) return bad("frames per second from 1 to 1000");
    engine_.fps = static_cast<int>(*fps);
  } else if (name == "--renderer") {
    if (!IsRendererName(value)) return bad("gl, software or auto");
    engine_.renderer = value;
  } else if (name == "--now") {
    engine_.now = Clock::ParseLocalDateTime(value);
    if (!engine_.now) return bad("a local time \"YYYY-MM-DD HH:MM:SS\"");
    // A well-formed time can still lie outside what a replaced clock holds: "1969-12-31 23:59:59"
    // parses but is refused here, with a message that names the bounds.
    if (!Clock::IsInRange(*engine_.now)) {
      return bad("a local time from " + std::string(Clock::EarliestText) + " to " +
                 std::string(Clock::LatestText));
    }
  } else if (name == "--script" || name == "--data-dir" || name == "--assets") {
    // "--script=" or an empty quoted argument gets this far as an empty value.
    if (value.empty()) return name + ": the path is empty";
    if (name == "--script") engine_.script = value;
    if (name == "--data-dir") engine_.dataDir = value;
    if (name == "--assets") {
      // A mistyped folder is the command line's fault, told before
      // anything starts.
      std::error_code ec;
      // The error_code overload reports failure as false instead of throwing, so a path that
      // cannot be examined gets the same message as a missing one.
      if (!std::filesystem::is_directory(value, ec))
        return "--assets: the folder " + Quote(value) + " does not exist";
      engine_.assets = value;
    }
  }
  return std::nullopt;
}

// Rules that involve more than one option. Parse calls it once every argument is applied, so the
// result does not depend on their order.
std::optional<std::string> AppOptions::CheckTogether() {
  if (engine_.headless) {
    for (const char* windowOnly : {"--window", "--fullscreen", "--renderer"}) {
      // Asks Has rather than engine_, because a field such as screen holds a default and cannot
      // tell whether the option was given.
      if (Has(windowOnly)) return std::string(windowOnly) + " cannot be used with --headless";
    }
  } else {
    for (const char* headlessOnly : {"--screen", "--safe-area", "--script"}) {
      if (Has(headlessOnly)) return std::string(headlessOnly) + " needs --headless";
    }
  }
  if (safeAreaFromTop_) {
    const Rect& top = *safeAreaFromTop_;
    // This is the default 1080x2340 unless --screen replaced it, so an area given alone is
    // measured against the default.
    const auto width = static_cast<float>(engine_.screen.width);
    const auto height = static_cast<float>(engine_.screen.height);
    if (top.xMax() > width || top.yMax() > height) {
      return "--safe-area: " + Quote(Values("--safe-area").front()) + " does not fit in the " +
             std::to_string(engine_.screen.width) + "x" + std::to_string(engine_.screen.height) + " screen";
    }
    // Moves the origin from the top-left to the lower-left corner. On a 1080x2340 screen,
    // "0,100,1080,2200" leaves 2340 - 100 - 2200 = 40 pixels below the area, so y becomes 40.
    engine_.safeArea = Rect{top.x, height - top.y - top.height, top.width, top.height};
  }
  return std::nullopt;
}

std::optional<int> AppOptions::ParseCommandLine(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // Starts at 1 to skip the program's own name.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  if (auto fault = Parse(args)) {
    std::cerr << *fault << " (see --help)\n";
    return kUsageError;
  }
  // Help and version are answered only after the whole line has parsed, so "--help" beside an
  // unknown option still ends in the usage error. With both given, help wins.
  if (engine_.help) {
    std::cout << HelpText();
    return 0;
  }
  if (engine_.version) {
    std::cout << VersionText() << '\n';
    return 0;
  }
  return std::nullopt;
}

// The map's transparent comparison lets a string_view be looked up without building a string.
bool AppOptions::Has(std::string_view name) const { return given_.find(name) != given_.end(); }

// An option that takes no values also gives an empty list, so use Has to learn whether it was
// given. The reference is into given_, which the next Parse clears.
const std::vector<std::string>& AppOptions::Values(std::string_view name) const {
  const auto it = given_.find(name);
  return it == given_.end() ? NoValues() : it->second;
}

std::string AppOptions::VersionText() const { return identity_.program + " " + identity_.version; }

// Characters other than letters and digits become underscores: "my-app" gives "MY_APP_RENDERER".
// The casts to unsigned char are needed because isalnum and toupper are undefined for negative
// values.
std::string AppOptions::RendererVariable() const {
  std::string name;
  for (const char c : identity_.program) {
    name += std::isalnum(static_cast<unsigned char>(c))
                ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                : '_';
  }
  return name + "_RENDERER";
}

std::string AppOptions::HelpText() const {
  // The help column is the widest spelling of all options plus a gap of 4, which also keeps the
  // padding below from going negative. If the widest is 27 characters, the column is 31 and "--fps
  // N", with 7, gets 24 spaces.
  size_t column = 0;
  for (const auto& option : known_) column = std::max(column, Spelled(option).size());
  column += 4;

  std::ostringstream out;
  // Prints the half-open range from..to of known_, so the engine's and the game's lists share one
  // column and meet at engineOptionCount_.
  const auto list = [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
      const std::string spelled = Spelled(known_[i]);
      out << "  " << spelled << std::string(column - spelled.size(), ' ') << known_[i].help << '\n';
    }
  };
  out << "Usage: " << identity_.program << " [options]\n\nOptions:\n";
  list(0, engineOptionCount_);
  if (known_.size() > engineOptionCount_) {
    out << "\nGame options:\n";
    list(engineOptionCount_, known_.size());
  }
  out << "\nA script has one command a line; a # anywhere starts a comment that runs to the end of\n"
         "the line. Points are screen pixels from the top-left corner, as in a screenshot.\n"
         "\nScript commands:\n";
  for (const char* line : kScriptCommands) out << "  " << line << '\n';
  out << "\nExit status: 0 when the run ends normally, 1 when it fails (no display, an error\n"
         "during the run), 2 for a bad command line or script, 128+N after signal N.\n";
  return out.str();
}

const AppOptions& AppOptions::Current() {
  static const AppOptions empty;  // constant: what no command line gives
  return g_current ? *g_current : empty;
}

// Stores the pointer without taking ownership: the options must outlive their use through Current,
// and a null pointer brings back the empty set.
void AppOptions::SetCurrent(const AppOptions* options) { g_current = options; }

}  // namespace Platform
