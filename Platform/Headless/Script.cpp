/*
 * Turns the text of a script into a list of commands, and refuses it at the first bad line with an
 * error that carries the source's name and the line number. Load reads a regular file whole and
 * passes its text to Parse, which cuts it into lines and each line into words. The first word
 * picks an entry from a table of syntaxes; LineParser then checks the argument count against that
 * entry and fills one ScriptCommand. The helpers return a fault as a message, and Parse throws it.
 * Words are views into the text, while commands own their strings, so the text may go once Parse
 * returns.
 */
#include "Platform/Headless/Script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "Platform/Core/FloatChars.h"

namespace Platform::Headless {
namespace {

using Kind = ScriptCommand::Kind;

// How one command is written. The argument names serve twice: their number is the least count a
// line must give, and their text appears in error messages.
struct Syntax {
  std::string_view name;
  Kind kind;
  std::vector<std::string_view> arguments;
  // The last argument may be given any number of times more.
  bool repeats = false;
};

// A new command needs an entry here and a case in LineParser::Parse. Parse keeps a pointer to an
// entry, which stays valid because the table is static and const.
const std::vector<Syntax>& Syntaxes() {
  static const std::vector<Syntax> commands = {
      {"tap", Kind::Tap, {"X", "Y"}},
      {"key", Kind::Key, {"NAME"}},
      {"keys", Kind::Keys, {"NAME"}, true},
      {"hold", Kind::Hold, {"NAME", "SECONDS"}},
      {"wait", Kind::Wait, {"SECONDS"}},
      {"frames", Kind::Frames, {"N"}},
      {"screenshot", Kind::Screenshot, {"FILE.png"}},
      {"draw", Kind::Draw, {}},
      {"clipboard", Kind::Clipboard, {"FILE"}},
      {"tree", Kind::Tree, {"FILE"}},
      {"press", Kind::Press, {"NAME"}},
      {"now", Kind::Now, {"YYYY-MM-DD", "HH:MM:SS"}},
      {"screen", Kind::Screen, {"WxH"}},
      {"quit", Kind::Quit, {}},
  };
  return commands;
}

// Longer than any run needs, short enough that counting its frames stays exact.
constexpr double kMaxSeconds = 24 * 3600;

// The words of a line, up to a "#" that starts a comment. A word may be
// put in double quotes to hold spaces or a "#"; its text is what lies
// between them.
struct LineWords {
  // Views into the line passed to Words, so they hold only as long as the script's text does.
  std::vector<std::string_view> words;
  std::optional<std::string> fault;
};

// The line tap 10 20 # go gives the words tap, 10 and 20. A quote has its meaning only at the
// start of a word; inside an unquoted word it is an ordinary character.
LineWords Words(std::string_view line) {
  LineWords out;
  size_t i = 0;
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
  while (i < line.size()) {
    while (i < line.size() && blank(line[i])) ++i;
    if (i >= line.size() || line[i] == '#') break;
    if (line[i] == '"') {
      const size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) {
        out.fault = "a quoted word has no closing quote";
        return out;
      }
      // Both quotes are left out. An empty pair still counts as a word, which is why MissingFolder
      // has to test for an empty name.
      out.words.push_back(line.substr(i + 1, close - i - 1));
      i = close + 1;
      continue;
    }
    const size_t start = i;
    while (i < line.size() && !blank(line[i]) && line[i] != '#') ++i;
    out.words.push_back(line.substr(start, i - start));
  }
  return out;
}

// The keys a script may name: those the game reads.
bool ScriptKey(Key key) { return key != Key::Space && key != Key::F1 && key != Key::F12; }

// A file the run is to write: its folder must be there already, so that a
// mistyped folder stops the run before it starts instead of filling a new
// tree of folders.
std::optional<std::string> MissingFolder(std::string_view command, std::string_view file) {
  if (file.empty()) return std::string(command) + ": the file name is empty";
  const std::filesystem::path path{std::string(file)};
  // A bare file name goes into the working directory, so there is no folder to look for.
  if (!path.has_parent_path()) return std::nullopt;
  std::error_code ec;
  // With the error code this overload does not throw; a folder that cannot be examined is reported
  // like a missing one.
  if (std::filesystem::is_directory(path.parent_path(), ec)) return std::nullopt;
  return std::string(command) + ": the folder '" + path.parent_path().string() + "' does not exist";
}

std::optional<double> Number(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = FloatFromChars(text.data(), end, value);
  // The whole word must be used up, so 1.5s is refused. NaN has to be stopped here: it compares
  // false with everything and would pass the callers' range checks.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string Quote(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string Usage(const Syntax& syntax) {
  std::string text(syntax.name);
  for (auto a : syntax.arguments) text += " " + std::string(a);
  if (syntax.repeats) text += " ...";
  return text;
}

bool EndsWithPng(std::string_view file) {
  // The name .png alone has four characters and is refused; a.png has five and passes.
  if (file.size() <= 4) return false;
  std::string ending(file.substr(file.size() - 4));
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ending == ".png";
}

// Checks and converts the words of a single line. It keeps references to the syntax and the words,
// so it must not outlive them.
class LineParser {
 public:
  LineParser(const Syntax& syntax, const std::vector<std::string_view>& words,
             std::optional<PixelSize> screen)
      : syntax_(syntax), words_(words), screen_(screen) {}

  // Fills the command or returns what is wrong with the line.
  std::optional<std::string> Parse(ScriptCommand& command) const {
    // The command's own name is words_[0] and does not count. The list must not be empty, or this
    // would wrap round; Script::Parse skips blank lines first. Once the count is checked, the
    // methods below may index their arguments freely.
    const size_t given = words_.size() - 1;
    if (given < syntax_.arguments.size())
      return "missing " + MissingNames(given) + " (" + Usage(syntax_) + ")";
    if (given > syntax_.arguments.size() && !syntax_.repeats) {
      // The first word too many: for key a b one argument is expected, so words_[2], the b, is
      // named.
      return "extra argument " + Quote(words_[syntax_.arguments.size() + 1]) + " (" + Usage(syntax_) + ")";
    }
    command.kind = syntax_.kind;
    switch (syntax_.kind) {
      case Kind::Tap:
        return Tap(command);
      case Kind::Key:
        return KeyName(1, command);
      case Kind::Keys:
        return KeyNames(command);
      case Kind::Hold:
        if (auto fault = KeyName(1, command)) return fault;
        return Seconds(2, command);
      case Kind::Wait:
        return Seconds(1, command);
      case Kind::Frames:
        return Frames(command);
      case Kind::Screenshot:
        if (!EndsWithPng(words_[1]))
          return "screenshot: the file name must end in .png, got " + Quote(words_[1]);
        return OutputFile(command);
      case Kind::Clipboard:
      case Kind::Tree:
        return OutputFile(command);
      case Kind::Press:
        command.name = std::string(words_[1]);
        return std::nullopt;
      case Kind::Now:
        return Reading(command);
      case Kind::Screen:
        return Size(command);
      case Kind::Draw:
      case Kind::Quit:
        return std::nullopt;
    }
    return std::nullopt;
  }

 private:
  // Names what is still to come: hold a has given one argument, so the message reads missing
  // SECONDS (hold NAME SECONDS).
  std::string MissingNames(size_t given) const {
    std::string names;
    for (size_t i = given; i < syntax_.arguments.size(); ++i)
      names += (names.empty() ? "" : " ") + std::string(syntax_.arguments[i]);
    return names;
  }

  // The index counts in words_, where arguments start at 1, hence the step back by one for the
  // argument's name.
  std::string Bad(size_t index, std::string_view expected) const {
    return std::string(syntax_.name) + ": " + std::string(syntax_.arguments[index - 1]) + " must be " +
           std::string(expected) + ", got " + Quote(words_[index]);
  }

  std::optional<std::string> Tap(ScriptCommand& command) const {
    const auto x = Number(words_[1]);
    if (!x || *x < 0) return Bad(1, "a pixel position, 0 or more");
    const auto y = Number(words_[2]);
    if (!y || *y < 0) return Bad(2, "a pixel position, 0 or more");
    // Positions count from 0, so on a screen 800 wide 799 is inside and 800 is not. Without a
    // screen size there is no upper limit.
    if (screen_ && (*x >= screen_->width || *y >= screen_->height)) {
      return "tap: " + std::string(words_[1]) + " " + std::string(words_[2]) + " is outside the " +
             std::to_string(screen_->width) + "x" + std::to_string(screen_->height) + " screen";
    }
    command.point = {static_cast<float>(*x), static_cast<float>(*y)};
    return std::nullopt;
  }

  std::optional<std::string> OutputFile(ScriptCommand& command) const {
    if (auto fault = MissingFolder(syntax_.name, words_[1])) return fault;
    command.file = std::string(words_[1]);
    return std::nullopt;
  }

  std::optional<std::string> KeyName(size_t index, ScriptCommand& command) const {
    const auto key = KeyFromName(words_[index]);
    if (!key || !ScriptKey(*key)) {
      return "unknown key " + Quote(words_[index]) +
             " (a to z, backspace, return, escape, tab, shift, left, right, up, down)";
    }
    command.key = *key;
    return std::nullopt;
  }

  // Keys that go down in one frame. A key named twice goes down, up and
  // down again within the frame, as a fast typist's double letter can.
  std::optional<std::string> KeyNames(ScriptCommand& command) const {
    for (size_t i = 1; i < words_.size(); ++i) {
      // KeyName leaves its result in command.key, used here as a stopover; after keys a b it still
      // holds b, while the list holds both in order.
      if (auto fault = KeyName(i, command)) return fault;
      command.keys.push_back(command.key);
    }
    return std::nullopt;
  }

  std::optional<std::string> Seconds(size_t index, ScriptCommand& command) const {
    const auto seconds = Number(words_[index]);
    if (!seconds || *seconds < 0 || *seconds > kMaxSeconds)
      return Bad(index, "a number of seconds, 0 or more");
    command.seconds = *seconds;
    return std::nullopt;
  }

  std::optional<std::string> Reading(ScriptCommand& command) const {
    // Date and time arrive as two words and are joined again for the clock's parser. Put in quotes
    // together they would be one word, and the line would fail for a missing argument.
    const std::string text = std::string(words_[1]) + " " + std::string(words_[2]);
    const auto reading = Clock::ParseLocalDateTime(text);
    if (!reading || !Clock::IsInRange(*reading)) {
      return "now: the reading must be \"YYYY-MM-DD HH:MM:SS\" from " + std::string(Clock::EarliestText) +
             " to " + std::string(Clock::LatestText) + ", got " + Quote(text);
    }
    command.reading = *reading;
    return std::nullopt;
  }

  std::optional<std::string> Size(ScriptCommand& command) const {
    const std::string_view text = words_[1];
    const size_t x = text.find_first_of("xX");
    // Digits must fill the whole part: in 800x600x2 the second part is 600x2, where reading stops
    // at the x, so the size is refused. An empty part fails too.
    const auto whole = [](std::string_view part) -> std::optional<int> {
      int value = 0;
      const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
      if (ec != std::errc() || ptr != part.data() + part.size() || value < 1 || value > 16384)
        return std::nullopt;
      return value;
    };
    // Without an x the position is npos, and npos + 1 wraps to 0: both parts would be the whole
    // text, and 640 would pass as 640x640.
    const auto w = x == std::string_view::npos ? std::nullopt : whole(text.substr(0, x));
    const auto h = x == std::string_view::npos ? std::nullopt : whole(text.substr(x + 1));
    if (!w || !h) return "screen: the size must be WxH in pixels, 1 to 16384 each, got " + Quote(text);
    command.width = *w;
    command.height = *h;
    return std::nullopt;
  }

  std::optional<std::string> Frames(ScriptCommand& command) const {
    const std::string_view text = words_[1];
    int frames = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), frames);
    // A fraction such as 1.5 stops at the point and is refused, as is a number too large for an
    // int.
    if (ec != std::errc() || ptr != text.data() + text.size() || frames < 0) {
      return Bad(1, "a whole number of frames, 0 or more");
    }
    command.frames = frames;
    return std::nullopt;
  }

  const Syntax& syntax_;
  const std::vector<std::string_view>& words_;
  std::optional<PixelSize> screen_;
};

}  // namespace

Script Script::Parse(std::string_view text, std::string_view sourceName, std::optional<PixelSize> screen) {
  Script script;
  script.name_ = std::string(sourceName);
  int lineNumber = 0;
  size_t start = 0;
  // Start may equal the size: that is the empty line after a final newline, or the only line of an
  // empty text. The last line sets start one past the size, which ends the loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;

    const LineWords parsed = Words(line);
    // Builds the error for the caller to throw, in the form run.txt:3: unknown command 'tpa'.
    const auto fail = [&](const std::string& message) {
      return Error(std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + message, lineNumber);
    };
    if (parsed.fault) throw fail(*parsed.fault);
    const std::vector<std::string_view>& words = parsed.words;
    if (words.empty()) continue;
    const Syntax* syntax = nullptr;
    for (const auto& s : Syntaxes()) {
      if (s.name == words[0]) syntax = &s;
    }
    if (!syntax) throw fail("unknown command " + Quote(words[0]));

    ScriptCommand command;
    command.line = lineNumber;
    if (auto fault = LineParser(*syntax, words, screen).Parse(command)) throw fail(*fault);
    script.commands_.push_back(std::move(command));
  }
  return script;
}

Script Script::Load(const std::filesystem::path& file, std::optional<PixelSize> screen) {
  // Read with the system's own calls so that every read error is seen: a
  // stream would take a failed read for the end of the file.
  const auto fail = [&file]() { return Error(file.string() + ": cannot read the script", 0); };
  // Without O_NONBLOCK, opening a pipe that has no writer would wait; this way it opens at once
  // and is refused by the check below.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) throw fail();
  struct stat info {};
  // Asks about the open descriptor rather than the path, so what is checked is what is read.
  // Folders, pipes and devices are refused.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    throw fail();
  }
  std::string text;
  char chunk[16384];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got == 0) break;
    // A signal that interrupts the read is no fault: the same read is tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      throw fail();
    }
    text.append(chunk, static_cast<size_t>(got));
  }
  ::close(fd);
  return Parse(text, file.string(), screen);
}

}  // namespace Platform::Headless
